# The Windows export list (windows_exports.txt) must hold exactly the decorated names that the
# platform's own compiler gives the header's declarations, plus the MinGW (Itanium) names.
# Usage: cmake -DCLANG=... -DSOURCE_DIR=... -DWORK_DIR=... -P check_windows_names.cmake
include(${CMAKE_CURRENT_LIST_DIR}/symbol_lists.cmake)
file(MAKE_DIRECTORY ${WORK_DIR}/stub)
# The export macro is irrelevant to the names; the stub keeps the Linux build's header out.
file(WRITE ${WORK_DIR}/stub/ormgradient23_export.h "#define ORMGRADIENT23_EXPORT\n")
execute_process(
  COMMAND ${CLANG} --target=i686-pc-windows-msvc -std=c++17 -S -o ${WORK_DIR}/msvc_names.s
          -I${WORK_DIR}/stub -I${SOURCE_DIR}/include ${SOURCE_DIR}/tests/msvc_names.cpp
  COMMAND_ERROR_IS_FATAL ANY)
file(STRINGS ${WORK_DIR}/msvc_names.s asm REGEX "\\?[A-Za-z]+@@YA")
set(msvc "")
foreach(line IN LISTS asm)
  string(REGEX MATCH "\\?[A-Za-z]+@@YA[A-Za-z0-9_@]+" name "${line}")
  list(APPEND msvc "${name}")
endforeach()
list(REMOVE_DUPLICATES msvc)
file(STRINGS ${SOURCE_DIR}/tests/exported_symbols.txt itanium)
expect_symbol_list("${msvc};${itanium}" ${SOURCE_DIR}/tests/windows_exports.txt)
