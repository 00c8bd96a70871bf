# Fails unless the DLL's export table names exactly the functions of the export list, under their
# MinGW names and the decorated names of the platform's own compiler for the DLL's word size.
# Usage: cmake -DOBJDUMP=... -DLIBRARY=... -DEXPORTS=... -DPOINTER_SIZE=4|8
#              -P check_dll_exports.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/symbol_lists.cmake)
execute_process(COMMAND ${OBJDUMP} -p ${LIBRARY} OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCH "\\[Ordinal/Name Pointer\\] Table\n([^\n]+\n)+" table "${listing}")
string(REGEX MATCHALL "\t\\[ *[0-9]+\\] [^\n]+" entries "${table}")
set(actual "")
foreach(entry IN LISTS entries)
  string(REGEX REPLACE "^\t\\[ *[0-9]+\\] " "" name "${entry}")
  list(APPEND actual "${name}")
endforeach()
ormgradient23_windows_exports(${EXPORTS} ${POINTER_SIZE} expected)
expect_symbol_list("${actual}" "${expected}" "exports of ${LIBRARY}")
