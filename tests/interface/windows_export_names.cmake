# The decorated names of the export list must be exactly those that the platform's own compiler
# gives the header's declarations, for 32-bit and for 64-bit Windows.
# Usage: cmake -DCLANG=... -DSOURCE_DIR=... -DWORK_DIR=... -P windows_export_names.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/symbol_lists.cmake)
file(MAKE_DIRECTORY ${WORK_DIR}/stub)
# The export macro is irrelevant to the names; the stub keeps the Linux build's header out.
file(WRITE ${WORK_DIR}/stub/ormgradient23_export.h "#define ORMGRADIENT23_EXPORT\n")
set(targets i686-pc-windows-msvc x86_64-pc-windows-msvc)
set(abis msvc-x86 msvc-x64)
foreach(target abi IN ZIP_LISTS targets abis)
  execute_process(
    COMMAND ${CLANG} --target=${target} -std=c++17 -S -o ${WORK_DIR}/${abi}.s -I${WORK_DIR}/stub
            -I${SOURCE_DIR}/include -I${SOURCE_DIR}/src/registry
            ${CMAKE_CURRENT_LIST_DIR}/msvc_names.cpp
    COMMAND_ERROR_IS_FATAL ANY)
  file(STRINGS ${WORK_DIR}/${abi}.s asm REGEX "\\?[A-Za-z]+@@YA")
  set(names "")
  foreach(line IN LISTS asm)
    string(REGEX MATCH "\\?[A-Za-z]+@@YA[A-Za-z0-9_@]+" name "${line}")
    list(APPEND names "${name}")
  endforeach()
  list(REMOVE_DUPLICATES names)
  ormgradient23_exports(${SOURCE_DIR}/src/OrmGradient23.exports ${abi} expected)
  expect_symbol_list("${names}" "${expected}" "names that ${target} gives the header")
endforeach()
