# Makes the Debian packages of the build and checks what each one carries.
# Usage: cmake -DBUILD_DIR=... -DWORK_DIR=... -DVERSION=... -P debian_packages.cmake
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
execute_process(COMMAND cpack -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${WORK_DIR}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cpack failed:\n${out}\n${err}")
endif()

function(check_package name must must_not)
  file(GLOB deb ${WORK_DIR}/${name}_*.deb)
  if(NOT deb)
    message(FATAL_ERROR "no package ${name} in ${WORK_DIR}")
  endif()
  execute_process(COMMAND dpkg-deb -c ${deb} OUTPUT_VARIABLE files COMMAND_ERROR_IS_FATAL ANY)
  foreach(pattern IN LISTS must)
    if(NOT files MATCHES "${pattern}")
      message(FATAL_ERROR "${name} lacks ${pattern}:\n${files}")
    endif()
  endforeach()
  foreach(pattern IN LISTS must_not)
    if(files MATCHES "${pattern}")
      message(FATAL_ERROR "${name} should not carry ${pattern}:\n${files}")
    endif()
  endforeach()
  execute_process(COMMAND dpkg-deb -f ${deb} Package Version Depends
                  OUTPUT_VARIABLE fields COMMAND_ERROR_IS_FATAL ANY)
  set(fields "${fields}" PARENT_SCOPE)
  message(STATUS "${name}: ok\n${fields}")
endfunction()

set(so "/usr/lib[^ \n]*/libOrmGradient23\\.so")
check_package(libormgradient23-1
  "${so}\\.1 -> ;${so}\\.1\\.0\\.0\n"
  "${so} ;${so}\n;\\.h\n;\\.cmake\n;\\.pc\n;bin/ormgradient")
if(NOT fields MATCHES "Depends: [^\n]*libc6")
  message(FATAL_ERROR "the runtime package does not depend on libc6:\n${fields}")
endif()
execute_process(COMMAND dpkg-deb -x ${WORK_DIR}/libormgradient23-1_${VERSION}_amd64.deb
                        ${WORK_DIR}/runtime)
file(GLOB library ${WORK_DIR}/runtime/usr/lib*/libOrmGradient23.so.1.0.0
                  ${WORK_DIR}/runtime/usr/lib/*/libOrmGradient23.so.1.0.0)
execute_process(COMMAND readelf -d ${library} OUTPUT_VARIABLE dynamic COMMAND_ERROR_IS_FATAL ANY)
if(NOT dynamic MATCHES "Library soname: \\[libOrmGradient23\\.so\\.1\\]")
  message(FATAL_ERROR "the packaged library lacks its SONAME:\n${dynamic}")
endif()

check_package(libormgradient23-dev
  "/usr/include/gradient_profiles\\.h;/usr/include/ormgradient23_export\\.h;${so} -> ;OrmGradient23Config\\.cmake;OrmGradient23ConfigVersion\\.cmake;OrmGradient23Targets\\.cmake;pkgconfig/OrmGradient23\\.pc"
  "${so}\\.1\\.0\\.0\n;bin/ormgradient")
if(NOT fields MATCHES "Depends: libormgradient23-1 \\(= ${VERSION}\\)")
  message(FATAL_ERROR "the development package does not depend on the runtime:\n${fields}")
endif()

check_package(ormgradient "/usr/bin/ormgradient\n" "${so}")
if(NOT fields MATCHES "libormgradient23-1 \\(= ${VERSION}\\)" OR NOT fields MATCHES "libpng16")
  message(FATAL_ERROR "the tool package's dependencies are incomplete:\n${fields}")
endif()
