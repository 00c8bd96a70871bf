# The list comparison of script_helpers.cmake, on which the checks of the exported symbols, the
# DLL's exports and the ZIP's files rest: it takes the same items in another order, and fails on
# every pair that differs, naming what is extra and what is missing. Each case runs in a child
# (CASE=N), since a failure ends the script.
# Usage: cmake -P list_comparison.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/script_helpers.cmake)

# Outcome | actual items | expected items | the extra and the missing items it names; by ','.
set(cases
    "pass|b,a,c|a,b,c||"
    "fail|a,b,x|a,b,c|x|c"
    "fail|a,b,c,d|a,b,c|d|"
    "fail|a,b|a,b,c||c"
    "fail|a,a,b|a,b,b||"
    "fail||a||a")

if(DEFINED CASE)
  list(GET cases ${CASE} row)
  string(REPLACE "|" ";" row "${row}")
  list(GET row 1 actual)
  list(GET row 2 expected)
  string(REPLACE "," ";" actual "${actual}")
  string(REPLACE "," ";" expected "${expected}")
  expect_same_list("${actual}" "${expected}" "the items" "the known list")
  return()
endif()

list(LENGTH cases count)
math(EXPR last "${count} - 1")
foreach(case RANGE ${last})
  list(GET cases ${case} row)
  string(REPLACE "|" ";" row "${row}")
  list(GET row 0 outcome)
  list(GET row 3 extra)
  list(GET row 4 missing)
  string(REPLACE "," ";" extra "${extra}")
  string(REPLACE "," ";" missing "${missing}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DCASE=${case} -P ${CMAKE_CURRENT_LIST_FILE}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(outcome STREQUAL "pass")
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "the comparison failed on the same items, case ${case}:\n${err}")
    endif()
  elseif(status EQUAL 0 OR NOT err MATCHES "unexpected: ${extra}\n"
         OR NOT err MATCHES "missing: ${missing}\n")
    message(FATAL_ERROR "the comparison did not fail naming '${extra}' as unexpected and "
                        "'${missing}' as missing, case ${case} (${status}):\n${out}${err}")
  endif()
endforeach()
message(STATUS "the list comparison: ${count} cases")
