# Fails unless the DLL's export table names exactly the committed Windows export list.
# Usage: cmake -DOBJDUMP=... -DLIBRARY=... -DEXPECTED=... -P check_dll_exports.cmake
include(${CMAKE_CURRENT_LIST_DIR}/symbol_lists.cmake)
execute_process(COMMAND ${OBJDUMP} -p ${LIBRARY} OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCH "\\[Ordinal/Name Pointer\\] Table\n([^\n]+\n)+" table "${listing}")
string(REGEX MATCHALL "\t\\[ *[0-9]+\\] [^\n]+" entries "${table}")
set(actual "")
foreach(entry IN LISTS entries)
  string(REGEX REPLACE "^\t\\[ *[0-9]+\\] " "" name "${entry}")
  list(APPEND actual "${name}")
endforeach()
expect_symbol_list("${actual}" ${EXPECTED})
