# Fails unless the library's dynamic symbol table defines exactly the Itanium names of the export
# list.
# Usage: cmake -DNM=... -DLIBRARY=... -DEXPORTS=.../OrmGradient23.exports -P exported_symbols.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/symbol_lists.cmake)
execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY}
                OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "[^\n]+" lines "${listing}")
set(actual "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^.* " "" symbol "${line}")
  list(APPEND actual "${symbol}")
endforeach()
ormgradient23_exports(${EXPORTS} itanium expected)
expect_symbol_list("${actual}" "${expected}" "dynamic symbols of ${LIBRARY}")
