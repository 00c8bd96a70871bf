# Makes the Debian packages of the build, checks what each one carries (the batch library's
# package too, where BATCH_RUNTIME_PACKAGE names it), runs hardening-check on the packaged
# libraries and tool when HARDENING_CHECK names it, and lintian on the packages when
# LINTIAN names it: any error or warning fails, and so does a pedantic tag of missing hardening or
# of a missing symbols file.
# Usage: cmake -DBUILD_DIR=... -DWORK_DIR=... -DVERSION=... -DMULTIARCH=... -DCHANGELOG=...
#              -DSYMBOLS=... -DRUNTIME_PACKAGE=...
#              [-DBATCH_SYMBOLS=... -DBATCH_RUNTIME_PACKAGE=...] [-DTOOL=ON] [-DLINTIAN=...]
#              [-DHARDENING_CHECK=...]
#              [-DSYSTEM_TRIG=ON] [-DPYTHON_PACKAGE=ON] [-DGIMP_PLUGIN_DIR=lib/gimp/2.0/...]
#              -P debian_packages.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
execute_process(COMMAND cpack -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${WORK_DIR}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cpack failed:\n${out}\n${err}")
endif()

# Lists the package's files and control fields, unpacks it into WORK_DIR/NAME and checks that
# every pattern of MUST and none of MUST_NOT matches its file list.
function(check_package name must must_not)
  file(GLOB deb ${WORK_DIR}/${name}_${VERSION}_*.deb)
  if(NOT deb)
    message(FATAL_ERROR "no package ${name} ${VERSION} in ${WORK_DIR}")
  endif()
  # A package is for the architecture it was built for, a cross build's too.
  execute_process(COMMAND dpkg-deb -f ${deb} Architecture OUTPUT_VARIABLE architecture
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  if(NOT architecture STREQUAL target_architecture)
    message(FATAL_ERROR "${name} is for ${architecture}, its build for ${target_architecture}")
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
  execute_process(COMMAND dpkg-deb -f ${deb} Package Version Depends Description
                  OUTPUT_VARIABLE fields COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND dpkg-deb -x ${deb} ${WORK_DIR}/${name} COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND dpkg-deb -e ${deb} ${WORK_DIR}/${name}/DEBIAN COMMAND_ERROR_IS_FATAL ANY)
  set(fields "${fields}" PARENT_SCOPE)
  set(root ${WORK_DIR}/${name} PARENT_SCOPE)
  message(STATUS "${name}: ok\n${fields}")
endfunction()

function(expect what text pattern)
  if(NOT text MATCHES "${pattern}")
    message(FATAL_ERROR "${what} does not match '${pattern}':\n${text}")
  endif()
endfunction()

execute_process(COMMAND dpkg-architecture -t ${MULTIARCH} -qDEB_HOST_ARCH
                OUTPUT_VARIABLE target_architecture OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET
                COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "." "\\." version "${VERSION}")
# The runtime package, as a pattern: the library's name and its SONAME's version.
string(REPLACE "." "\\." runtime "${RUNTIME_PACKAGE}")
set(libdir "/usr/lib/${MULTIARCH}")
string(REPLACE "." "\\." so "${libdir}/libOrmGradient23.so")
# Every package has its copyright file and its changelog, and names only Debian's directories.
function(expect_package_docs name)
  set(doc ${WORK_DIR}/${name}/usr/share/doc/${name})
  file(READ ${doc}/copyright copyright)
  expect("${name}'s copyright" "${copyright}"
         "^Format: https://www\\.debian\\.org/doc/packaging-manuals/copyright-format/1\\.0/\n")
  expect("${name}'s copyright" "${copyright}"
         "\nFiles: \\*\nCopyright: 2026 OrmGradient23 developers\nLicense: Expat\n Permission")
  execute_process(COMMAND gzip -dc ${doc}/changelog.gz OUTPUT_VARIABLE changelog
                  COMMAND_ERROR_IS_FATAL ANY)
  expect("${name}'s changelog" "${changelog}" "^ormgradient23 \\(${version}\\) unstable; ")
  file(STRINGS ${CHANGELOG} releases REGEX "^## ")
  foreach(release IN LISTS releases)
    string(REGEX MATCH "[0-9]+\\.[0-9]+\\.[0-9]+" release "${release}")
    string(REPLACE "." "\\." release "${release}")
    expect("${name}'s changelog" "${changelog}" "(^|\n)ormgradient23 \\(${release}\\) ")
  endforeach()
endfunction()

# A shared library's runtime package, unpacked at root: lib<LIBRARY>.so.<VERSION> with its SONAME
# and libc, stripped; its shlibs file and its symbols file's header naming the package; ldconfig
# run by the trigger, with no maintainer script. WHAT names the library in the messages; the
# caller gets the dynamic section as dynamic and the symbols file as symbols.
function(check_library_package what library package)
  string(REPLACE "." "\\." package_pattern "${package}")
  set(path ${root}${libdir}/lib${library}.so.${VERSION})
  execute_process(COMMAND readelf -d ${path} OUTPUT_VARIABLE dynamic COMMAND_ERROR_IS_FATAL ANY)
  foreach(entry "Library soname: \\[lib${library}\\.so\\.1\\]" "Shared library: \\[libc\\.so\\.6\\]")
    expect("the packaged ${what}'s dynamic section" "${dynamic}" "${entry}")
  endforeach()
  execute_process(COMMAND readelf -S ${path} OUTPUT_VARIABLE sections COMMAND_ERROR_IS_FATAL ANY)
  if(sections MATCHES "\\.symtab|\\.debug_")
    message(FATAL_ERROR "the packaged ${what} is not stripped:\n${sections}")
  endif()
  file(READ ${root}/DEBIAN/shlibs shlibs)
  expect("the ${what}'s shlibs file" "${shlibs}"
         "^lib${library} 1 ${package_pattern} \\(>= ${version}\\)\n")
  file(READ ${root}/DEBIAN/symbols symbols)
  expect("the ${what}'s symbols file" "${symbols}"
         "^lib${library}\\.so\\.1 ${package_pattern} #MINVER#\n\\* Build-Depends-Package: libormgradient23-dev\n")
  file(READ ${root}/DEBIAN/triggers triggers)
  expect("the ${what}'s triggers file" "${triggers}" "^activate-noawait ldconfig\n")
  foreach(script postinst postrm)
    if(EXISTS ${root}/DEBIAN/${script})
      message(FATAL_ERROR "the ${what}'s package has a ${script}; ldconfig runs by its trigger")
    endif()
  endforeach()
  set(dynamic "${dynamic}" PARENT_SCOPE)
  set(symbols "${symbols}" PARENT_SCOPE)
endfunction()

check_package(${RUNTIME_PACKAGE}
  "${so}\\.1 -> libOrmGradient23\\.so\\.${version};${so}\\.${version}\n"
  "${so} ;${so}\n;\\.h\n;\\.cmake\n;\\.pc\n;bin/ormgradient;/usr/lib/libOrmGradient23")
expect("the runtime package's fields" "${fields}" "Depends: [^\n]*libc6")
expect_package_docs(${RUNTIME_PACKAGE})
set(library_path ${libdir}/libOrmGradient23.so.${VERSION})
check_library_package(library OrmGradient23 ${RUNTIME_PACKAGE})
expect("the symbols file" "${symbols}" "#MINVER#\n[^\n]*\n _Z")
string(REGEX MATCHALL "\n _Z[^\n]+@Base 1\\.0\\.0" exports "${symbols}")
list(LENGTH exports count)
if(NOT count EQUAL 19)
  message(FATAL_ERROR "the symbols file holds ${count} exports of 1.0.0, not 19:\n${symbols}")
endif()

if(BATCH_RUNTIME_PACKAGE)
  string(REPLACE "." "\\." batch_runtime "${BATCH_RUNTIME_PACKAGE}")
  string(REPLACE "." "\\." batch_so "${libdir}/libOrmGradient23Batch.so")
  check_package(${BATCH_RUNTIME_PACKAGE}
    "${batch_so}\\.1 -> libOrmGradient23Batch\\.so\\.${version};${batch_so}\\.${version}\n"
    "${batch_so} ;${so}\\.;\\.h\n;\\.cmake\n;\\.pc\n;bin/ormgradient;/usr/lib/libOrmGradient23")
  expect("the batch runtime package's fields" "${fields}" "Depends: [^\n]*libc6")
  expect("the batch runtime package's fields" "${fields}" "Depends: [^\n]*${runtime} \\(= ${version}\\)")
  expect_package_docs(${BATCH_RUNTIME_PACKAGE})
  set(batch_library_path ${libdir}/libOrmGradient23Batch.so.${VERSION})
  check_library_package("batch library" OrmGradient23Batch ${BATCH_RUNTIME_PACKAGE})
  expect("the packaged batch library's dynamic section" "${dynamic}"
         "Shared library: \\[libOrmGradient23\\.so\\.1\\]")
  if(dynamic MATCHES "RPATH|RUNPATH|libstdc\\+\\+")
    message(FATAL_ERROR "the packaged batch library has a search path or needs the C++ runtime:\n"
                        "${dynamic}")
  endif()
  expect("the batch symbols file" "${symbols}"
         "^libOrmGradient23Batch\\.so\\.1 ${batch_runtime} #MINVER#\n\\* Build-Depends-Package: libormgradient23-dev\n ormgradient23_evaluate@Base [0-9.]+\n ormgradient23_evaluate_grid@Base [0-9.]+\n$")
endif()

set(cmake_dir "${libdir}/cmake/OrmGradient23")
check_package(libormgradient23-dev
  "/usr/include/gradient_profiles\\.h;/usr/include/ormgradient23_export\\.h;${so} -> ;${cmake_dir}/OrmGradient23Config\\.cmake;${cmake_dir}/OrmGradient23ConfigVersion\\.cmake;${cmake_dir}/OrmGradient23Targets\\.cmake;${libdir}/pkgconfig/OrmGradient23\\.pc"
  "${so}\\.${version}\n;bin/ormgradient;/usr/lib/cmake;/usr/lib/pkgconfig")
expect("the development package's fields" "${fields}"
       "Depends: ${runtime} \\(= ${version}\\)")
if(BATCH_RUNTIME_PACKAGE)
  set(files "")
  execute_process(COMMAND dpkg-deb -c ${WORK_DIR}/libormgradient23-dev_${VERSION}_${target_architecture}.deb
                  OUTPUT_VARIABLE files COMMAND_ERROR_IS_FATAL ANY)
  foreach(pattern "/usr/include/ormgradient23_batch\\.h\n" "/usr/include/ormgradient23_batch_export\\.h\n"
                  "${batch_so} -> libOrmGradient23Batch\\.so\\.1\n" "${libdir}/pkgconfig/OrmGradient23Batch\\.pc\n")
    expect("the development package's files" "${files}" "${pattern}")
  endforeach()
  expect("the development package's fields" "${fields}"
         "Depends: [^\n]*${batch_runtime} \\(= ${version}\\)")
  file(READ ${root}${libdir}/pkgconfig/OrmGradient23Batch.pc pc)
  expect("the packaged batch .pc file" "${pc}" "prefix=/usr\nlibdir=\\\${prefix}/lib/${MULTIARCH}\n")
  expect("the packaged batch .pc file" "${pc}" "\nRequires.private: OrmGradient23 >= ${version}\n")
  file(READ ${root}${cmake_dir}/OrmGradient23Targets.cmake targets)
  expect("the packaged CMake targets" "${targets}" "add_library\\(OrmGradient23::Batch SHARED IMPORTED\\)")
endif()
expect_package_docs(libormgradient23-dev)
file(READ ${root}${libdir}/pkgconfig/OrmGradient23.pc pc)
expect("the packaged .pc file" "${pc}" "prefix=/usr\nlibdir=\\\${prefix}/lib/${MULTIARCH}\n")

# The tool's package, where the build has the tool (TOOL).
set(tool_package "")
if(TOOL)
  set(tool_package ormgradient)
  check_package(ormgradient
    "/usr/bin/ormgradient\n;/usr/share/man/man1/ormgradient\\.1\\.gz\n" "${so}")
  expect("the tool package's fields" "${fields}" "${runtime} \\(= ${version}\\)")
  expect("the tool package's fields" "${fields}" "libpng16")
  if(BATCH_RUNTIME_PACKAGE)
    expect("the tool package's fields" "${fields}" "${batch_runtime} \\(= ${version}\\)")
  endif()
  expect_package_docs(ormgradient)
  execute_process(COMMAND readelf -d ${root}/usr/bin/ormgradient OUTPUT_VARIABLE dynamic
                  COMMAND_ERROR_IS_FATAL ANY)
  if(dynamic MATCHES "RPATH|RUNPATH")
    message(FATAL_ERROR "the packaged tool has a library search path:\n${dynamic}")
  endif()
endif()

set(packages ${RUNTIME_PACKAGE} ${BATCH_RUNTIME_PACKAGE} libormgradient23-dev ${tool_package})
if(PYTHON_PACKAGE)
  # The Python module in Debian's layout, finding the library in the loader's path.
  set(module_dir "/usr/lib/python3/dist-packages/ormgradient23")
  string(REPLACE "." "\\." module_pattern "${module_dir}")
  check_package(python3-ormgradient23
    "${module_pattern}/__init__\\.py\n;${module_pattern}/__init__\\.pyi\n;${module_pattern}/py\\.typed\n;${module_pattern}/_ormgradient23\\.cpython-[0-9]+-[^/]*\\.so\n"
    "${so};__pycache__;/usr/local")
  expect("the Python package's fields" "${fields}" "${runtime} \\(= ${version}\\)")
  expect("the Python package's fields" "${fields}" "python3 \\(>= 3\\.[0-9]+~\\), python3 \\(<< 3\\.")
  expect("the Python package's fields" "${fields}" "python3-numpy")
  expect_package_docs(python3-ormgradient23)
  file(GLOB module ${root}${module_dir}/_ormgradient23.*.so)
  execute_process(COMMAND readelf -d ${module} OUTPUT_VARIABLE dynamic COMMAND_ERROR_IS_FATAL ANY)
  expect("the packaged module's dynamic section" "${dynamic}"
         "Shared library: \\[libOrmGradient23\\.so\\.1\\]")
  if(dynamic MATCHES "RPATH|RUNPATH|libOrmGradient23Batch")
    message(FATAL_ERROR "the packaged module has a search path or needs the batch library:\n"
                        "${dynamic}")
  endif()
  execute_process(COMMAND nm -D --defined-only ${module} OUTPUT_VARIABLE exported
                  COMMAND_ERROR_IS_FATAL ANY)
  if(NOT exported MATCHES "^[0-9a-f]+ T PyInit__ormgradient23\n$")
    message(FATAL_ERROR "the packaged module exports more than its initialiser:\n${exported}")
  endif()
  string(REPLACE "${WORK_DIR}/" "" module "${module}")
  list(APPEND packages python3-ormgradient23)
endif()

if(GIMP_PLUGIN_DIR)
  # The GIMP plug-in in GIMP's plug-in directory, a folder of its own, finding the libraries in
  # the loader's path.
  set(plugin /usr/${GIMP_PLUGIN_DIR}/ormgradient23)
  string(REPLACE "." "\\." plugin_pattern "${plugin}")
  check_package(gimp-plugin-ormgradient23 "${plugin_pattern}\n" "${so};/usr/bin/;/usr/local")
  foreach(dependency "${runtime} \\(= ${version}\\)" "${batch_runtime} \\(= ${version}\\)"
                     "(^|, )gimp(,|\n|$)" "libgimp2\\.0 \\(>= 2\\.10" "libc6")
    expect("the GIMP plug-in's fields" "${fields}" "Depends: [^\n]*${dependency}")
  endforeach()
  expect_package_docs(gimp-plugin-ormgradient23)
  execute_process(COMMAND readelf -d ${root}${plugin} OUTPUT_VARIABLE dynamic
                  COMMAND_ERROR_IS_FATAL ANY)
  expect("the packaged plug-in's dynamic section" "${dynamic}"
         "Shared library: \\[libOrmGradient23Batch\\.so\\.1\\]")
  if(dynamic MATCHES "RPATH|RUNPATH")
    message(FATAL_ERROR "the packaged plug-in has a library search path:\n${dynamic}")
  endif()
  list(APPEND packages gimp-plugin-ormgradient23)
endif()

# Each package's synopsis is its own.
set(synopses "")
foreach(name ${packages})
  file(GLOB deb ${WORK_DIR}/${name}_${VERSION}_*.deb)
  execute_process(COMMAND dpkg-deb -f ${deb} Description
                  OUTPUT_VARIABLE description COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCH "^[^\n]*" synopsis "${description}")
  if(synopsis IN_LIST synopses)
    message(FATAL_ERROR "two packages share the synopsis '${synopsis}'")
  endif()
  list(APPEND synopses "${synopsis}")
endforeach()

# Each symbols file is checked when its package is made: against a list that lacks an export of
# the library, or names one it does not have, the library's package is not made.
set(symbol_cases "${RUNTIME_PACKAGE}|${SYMBOLS}|_Z6LINEARff@Base|_Z7MISSINGff@Base")
if(BATCH_RUNTIME_PACKAGE)
  list(APPEND symbol_cases
       "${BATCH_RUNTIME_PACKAGE}|${BATCH_SYMBOLS}|ormgradient23_evaluate_grid@Base|ormgradient23_missing@Base")
endif()
foreach(symbol_case IN LISTS symbol_cases)
  string(REPLACE "|" ";" symbol_case "${symbol_case}")
  list(GET symbol_case 0 package)
  list(GET symbol_case 1 kept_file)
  list(GET symbol_case 2 present)
  list(GET symbol_case 3 absent)
  file(READ ${kept_file} kept)
  string(REGEX REPLACE "\n ${present}[^\n]*" "" lacking "${kept}")
  foreach(case "added|${lacking}|some new symbols appeared"
               "lost|${kept} ${absent} 1.0.0\n|some symbols or patterns disappeared")
    string(REPLACE "|" ";" fields "${case}")
    list(GET fields 0 name)
    list(GET fields 1 list)
    list(GET fields 2 message)
    file(WRITE ${WORK_DIR}/symbols-${package}-${name} "${list}")
    execute_process(COMMAND cpack -G DEB --config ${BUILD_DIR}/CPackConfig.cmake
                            -B ${WORK_DIR}/symbols-${package}-${name}-packages
                            -D CPACK_ORMGRADIENT23_SYMBOLS_${package}=${WORK_DIR}/symbols-${package}-${name}
                    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    string(FIND "${out}${err}" "${message}" at)
    if(status EQUAL 0 OR at EQUAL -1)
      message(FATAL_ERROR "${package}, an export ${name}: cpack (status ${status}) did not fail "
                          "with '${message}':\n${out}\n${err}")
    endif()
    message(STATUS "${package}, an export ${name}: the package is refused")
  endforeach()
endforeach()

# The hardening of Debian's own packages. Control-flow protection is not among the flags that
# Debian 12's dpkg-buildflags gives, so it is not asked for. With the C library's sine and cosine
# (SYSTEM_TRIG) no function of the library keeps an array on its stack: the protector, though on,
# leaves no trace there for hardening-check to find.
if(HARDENING_CHECK)
  # Each binary as its hardening-check options, comma-separated, and its path.
  set(library_options --nocfprotection)
  if(SYSTEM_TRIG)
    string(APPEND library_options ",--nostackprotector")
  endif()
  set(binaries "${library_options}|${RUNTIME_PACKAGE}${library_path}")
  if(TOOL)
    list(APPEND binaries "--nocfprotection|ormgradient/usr/bin/ormgradient")
  endif()
  if(BATCH_RUNTIME_PACKAGE)
    # The batch library's one call of a fortifiable function is memcpy into the caller's array,
    # whose size no compiler can know: built with _FORTIFY_SOURCE as the rest, it has nothing a
    # check could guard, which hardening-check reports as unprotected.
    list(APPEND binaries
         "--nocfprotection,--nofortify|${BATCH_RUNTIME_PACKAGE}${batch_library_path}")
  endif()
  if(GIMP_PLUGIN_DIR)
    list(APPEND binaries "--nocfprotection|gimp-plugin-ormgradient23${plugin}")
  endif()
  if(PYTHON_PACKAGE)
    # The module is built with fortification too, but none of its calls of the C library has a
    # size that the compiler knows, so there is no checked call for hardening-check to find
    # (lintian, which tells the two apart, finds no fault).
    list(APPEND binaries "--nocfprotection,--nofortify|${module}")
  endif()
  foreach(binary IN LISTS binaries)
    string(REGEX REPLACE "[|,]" ";" fields "${binary}")
    list(POP_BACK fields binary)
    execute_process(COMMAND ${HARDENING_CHECK} ${fields} ${WORK_DIR}/${binary}
                    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "hardening-check failed (status ${status}):\n${out}\n${err}")
    endif()
    message(STATUS "hardening-check: ok\n${out}")
  endforeach()
else()
  message(STATUS "hardening-check (devscripts) is not installed: not run")
endif()

if(LINTIAN)
  file(GLOB debs ${WORK_DIR}/*.deb)
  execute_process(COMMAND ${LINTIAN} --display-info --pedantic --fail-on error,warning ${debs}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "lintian found errors or warnings (status ${status}):\n${out}\n${err}")
  endif()
  if(out MATCHES "[^\n]*(hardening-[a-z-]+|no-symbols-control-file)[^\n]*")
    message(FATAL_ERROR "lintian: ${CMAKE_MATCH_0}\n${out}")
  endif()
  message(STATUS "lintian: no error, no warning, no missing hardening or symbols file\n${out}")
else()
  message(STATUS "lintian is not installed: not run")
endif()
