# The Debian packages, one for each shipped artefact (OrmGradient23Artefacts.cmake) and one for
# development: each shared library's runtime package (libormgradient23-1, libormgradient23batch1);
# libormgradient23-dev, the headers, CMake package and pkg-config files of them all; each
# program's and module's own (ormgradient, python3-ormgradient23, ...). They take Debian's layout,
# with the libraries, their CMake package and their .pc files in the multiarch directory
# /usr/lib/<triplet>, while a plain install keeps the build's own: so the packages are made from
# components of their own (Deb<target>, DebDevelopment) that a plain install leaves out. Each
# package carries its copyright file and changelog, written from LICENSE and CHANGELOG.md by
# scripts/package_docs.py when it is made; dpkg-deb then rebuilds each
# (scripts/rebuild_with_dpkg_deb.cmake), and gives each library's package its symbols file, from
# cmake/debian/<target>.symbols.in.
if(CMAKE_LIBRARY_ARCHITECTURE)
  set(deb_libdir lib/${CMAKE_LIBRARY_ARCHITECTURE})
else()
  set(deb_libdir ${CMAKE_INSTALL_LIBDIR})
endif()

ormgradient23_install_libraries(LIBDIR ${deb_libdir}
  EXPORT OrmGradient23DebianTargets RUNTIME_PREFIX Deb DEVELOPMENT DebDevelopment EXCLUDE_FROM_ALL)

# Each package as its component, name, section, synopsis, description and dependencies.
set(deb_components "")
function(ormgradient23_debian_package component package section summary description depends)
  string(TOUPPER ${component} upper)
  set(CPACK_DEBIAN_${upper}_PACKAGE_NAME ${package} PARENT_SCOPE)
  set(CPACK_DEBIAN_${upper}_PACKAGE_SECTION ${section} PARENT_SCOPE)
  set(CPACK_DEBIAN_${upper}_DESCRIPTION "${summary}\n${description}" PARENT_SCOPE)
  if(depends)
    set(CPACK_DEBIAN_${upper}_PACKAGE_DEPENDS "${depends}" PARENT_SCOPE)
  endif()
  set(deb_components ${deb_components} ${component}|${package} PARENT_SCOPE)
endfunction()

# The dependency on each of the project's libraries that a target links: the version built with
# it, whose bits its own are.
function(ormgradient23_debian_depends target out)
  ormgradient23_shipped_libraries_of(${target} needs)
  set(depends "")
  foreach(needed IN LISTS needs)
    get_target_property(package ${needed} ORMGRADIENT23_DEBIAN_PACKAGE)
    list(APPEND depends "${package} (= ${PROJECT_VERSION})")
  endforeach()
  get_target_property(own ${target} ORMGRADIENT23_DEBIAN_DEPENDS)
  if(own)
    list(APPEND depends "${own}")
  endif()
  list(JOIN depends ", " depends)
  set(${out} "${depends}" PARENT_SCOPE)
endfunction()

set(CPACK_ORMGRADIENT23_LIBRARY_PACKAGES "")
set(dev_depends "")
set(dev_contents "")
ormgradient23_shipped(library)
foreach(target IN LISTS library)
  get_target_property(package ${target} ORMGRADIENT23_DEBIAN_PACKAGE)
  get_target_property(summary ${target} ORMGRADIENT23_DEBIAN_SUMMARY)
  get_target_property(description ${target} ORMGRADIENT23_DEBIAN_DESCRIPTION)
  ormgradient23_debian_depends(${target} depends)
  ormgradient23_debian_package(Deb${target} ${package} libs "${PROJECT_DESCRIPTION} - ${summary}"
                               "${description}" "${depends}")
  string(TOUPPER Deb${target} upper)
  set(CPACK_DEBIAN_${upper}_PACKAGE_MULTIARCH same)
  set(CPACK_DEBIAN_${upper}_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/cmake/debian/triggers)
  # Its symbols file, each export with the version that brought it, for this package and SONAME.
  set(symbols ${PROJECT_BINARY_DIR}/debian/${package}.symbols)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/${target}.symbols.in ${symbols} @ONLY)
  set_target_properties(${target} PROPERTIES ORMGRADIENT23_DEBIAN_SYMBOLS ${symbols})
  list(APPEND CPACK_ORMGRADIENT23_LIBRARY_PACKAGES ${package})
  set(CPACK_ORMGRADIENT23_SYMBOLS_${package} ${symbols})
  # In the loader's own path, a library finds the others without a search path of its own.
  install(CODE "file(RPATH_REMOVE FILE \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${deb_libdir}/$<TARGET_FILE_NAME:${target}>\")"
    COMPONENT Deb${target} EXCLUDE_FROM_ALL)

  list(APPEND dev_depends "${package} (= ${PROJECT_VERSION})")
  get_target_property(headers ${target} ORMGRADIENT23_HEADERS)
  list(TRANSFORM headers REPLACE ".*/" "")
  list(JOIN headers ", " headers)
  get_target_property(package_target ${target} ORMGRADIENT23_PACKAGE_TARGET)
  get_target_property(component ${target} ORMGRADIENT23_COMPONENT)
  set(find "find_package(OrmGradient23)")
  if(component)
    set(find "find_package(OrmGradient23 COMPONENTS ${component})")
  endif()
  string(APPEND dev_contents "\n ${target}: ${headers};\n  ${find}, target OrmGradient23::${package_target};\n  pkg-config ${target}")
endforeach()
list(JOIN dev_depends ", " dev_depends)
ormgradient23_debian_package(DebDevelopment libormgradient23-dev libdevel
  "${PROJECT_DESCRIPTION} - development files"
  "The headers, the CMake package and the pkg-config files for building programs
against the OrmGradient23 libraries:${dev_contents}
Each library's runtime package comes with this one." "${dev_depends}")
set(CPACK_DEBIAN_DEBDEVELOPMENT_PACKAGE_MULTIARCH same)

# Programs and modules, each in Debian's layout under /usr, finding the libraries in the loader's
# own path: a search path of their own could only find another.
ormgradient23_shipped(program)
ormgradient23_shipped(module)
foreach(target IN LISTS program module)
  get_target_property(destination ${target} ORMGRADIENT23_DEBIAN_DESTINATION)
  get_target_property(files ${target} ORMGRADIENT23_FILES)
  install(TARGETS ${target} DESTINATION ${destination} COMPONENT Deb${target} EXCLUDE_FROM_ALL)
  install(CODE "file(RPATH_REMOVE FILE \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${destination}/$<TARGET_FILE_NAME:${target}>\")"
    COMPONENT Deb${target} EXCLUDE_FROM_ALL)
  foreach(file IN LISTS files)
    string(REPLACE "|" ";" file "${file}")
    list(GET file 1 file_destination)
    list(GET file 2 path)
    install(FILES ${path} DESTINATION ${file_destination} COMPONENT Deb${target} EXCLUDE_FROM_ALL)
  endforeach()
  foreach(field PACKAGE SECTION SUMMARY DESCRIPTION)
    get_target_property(${field} ${target} ORMGRADIENT23_DEBIAN_${field})
  endforeach()
  ormgradient23_debian_depends(${target} depends)
  ormgradient23_debian_package(Deb${target} ${PACKAGE} ${SECTION} "${SUMMARY}" "${DESCRIPTION}"
                               "${depends}")
endforeach()

# Every package's copyright file and changelog.
find_package(Python3 COMPONENTS Interpreter REQUIRED)
set(CPACK_COMPONENTS_ALL "")
foreach(entry IN LISTS deb_components)
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 component)
  list(GET entry 1 package)
  install(CODE "
    execute_process(
      COMMAND [[${Python3_EXECUTABLE}]] [[${PROJECT_SOURCE_DIR}/cmake/scripts/package_docs.py]]
              --license [[${PROJECT_SOURCE_DIR}/LICENSE]]
              --changelog [[${PROJECT_SOURCE_DIR}/CHANGELOG.md]] --name [[${PROJECT_NAME}]]
              --version [[${PROJECT_VERSION}]] --source [[${CPACK_PACKAGE_NAME}]]
              --maintainer [[${ORMGRADIENT23_PACKAGE_MAINTAINER}]]
              --output-dir \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/doc/${package}\"
      COMMAND_ERROR_IS_FATAL ANY)
  " COMPONENT ${component} EXCLUDE_FROM_ALL)
  list(APPEND CPACK_COMPONENTS_ALL ${component})
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
if(CMAKE_CROSSCOMPILING)
  # CPack would name the host's architecture; a cross build's packages are the target's.
  execute_process(COMMAND dpkg-architecture -t ${CMAKE_LIBRARY_ARCHITECTURE} -q DEB_HOST_ARCH
    OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE OUTPUT_STRIP_TRAILING_WHITESPACE
    ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
endif()
set(CPACK_DEBIAN_PACKAGE_SOURCE ${CPACK_PACKAGE_NAME})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The programs and modules link the libraries of this build, which no installed package provides
# yet.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "")
foreach(target IN LISTS library)
  get_target_property(directory ${target} BINARY_DIR)
  list(APPEND CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${directory})
endforeach()
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
# Each package's description starts with its own synopsis; CPack would put this one before all.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")
list(APPEND CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/scripts/rebuild_with_dpkg_deb.cmake)
