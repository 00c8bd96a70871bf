# Fails unless the batch library exports its two functions and nothing else, and imports from
# nothing but OrmGradient23 and the C library: no Highway library, no C++ runtime.
# Usage: cmake -DOBJDUMP=... -DLIBRARY=... -DFORMAT=elf|pe -P batch_linkage.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/script_helpers.cmake)
if(FORMAT STREQUAL "pe")
  execute_process(COMMAND ${OBJDUMP} -p ${LIBRARY} OUTPUT_VARIABLE listing
                  COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCH "\\[Ordinal/Name Pointer\\] Table\n([^\n]+\n)+" table "${listing}")
  string(REGEX MATCHALL "\t\\[ *[0-9]+\\] [^\n]+" entries "${table}")
  set(exports "")
  foreach(entry IN LISTS entries)
    string(REGEX REPLACE "^\t\\[ *[0-9]+\\] " "" name "${entry}")
    list(APPEND exports "${name}")
  endforeach()
  string(REGEX MATCHALL "DLL Name: [^\n]+" dlls "${listing}")
  list(TRANSFORM dlls REPLACE "DLL Name: " "")
  # The C library of MinGW's runtime and the system's own DLLs.
  list(FILTER dlls EXCLUDE REGEX "^(msvcrt|KERNEL32|kernel32|api-ms-win-.*)\\.dll$")
  expect_same_list("${dlls}" "OrmGradient23.dll" "DLLs imported by ${LIBRARY}" "the rule")
else()
  execute_process(COMMAND ${OBJDUMP} -p ${LIBRARY} OUTPUT_VARIABLE headers
                  COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "NEEDED +[^\n]+" needed "${headers}")
  list(TRANSFORM needed REPLACE "NEEDED +" "")
  # The C library, its mathematics and its dynamic loader (which holds the stack protector's guard
  # on some architectures).
  list(FILTER needed EXCLUDE REGEX "^(libc\\.so\\.6|libm\\.so\\.6|ld-linux[-a-z0-9_]*\\.so\\.[0-9]|ld64\\.so\\.[0-9])$")
  expect_same_list("${needed}" "libOrmGradient23.so.1" "libraries needed by ${LIBRARY}" "the rule")
  execute_process(COMMAND ${OBJDUMP} -T ${LIBRARY} OUTPUT_VARIABLE symbols
                  COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "[^\n]+" lines "${symbols}")
  set(exports "")
  foreach(line IN LISTS lines)
    # Defined global functions: in a section of the library, not *UND*.
    if(line MATCHES " g +DF " AND NOT line MATCHES "\\*UND\\*" AND line MATCHES "([^ \t]+)$")
      list(APPEND exports "${CMAKE_MATCH_1}")
    endif()
    if(line MATCHES "hwy|Highway")
      message(FATAL_ERROR "${LIBRARY} refers to Highway's library: ${line}")
    endif()
  endforeach()
endif()
expect_same_list("${exports}" "ormgradient23_evaluate;ormgradient23_evaluate_grid"
                 "exports of ${LIBRARY}" "the header")
