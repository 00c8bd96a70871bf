# Helpers of the test scripts (cmake -P): running a command, comparing two lists, and checking what
# the example consumer prints.

# Runs the command in WORK_DIR and fails with its output if it fails; its standard output is left
# in output.
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err
                  WORKING_DIRECTORY ${WORK_DIR})
  if(NOT status EQUAL 0)
    string(REPLACE ";" " " shown "${ARGN}")
    message(FATAL_ERROR "${shown} failed (${status}):\n${out}\n${err}")
  endif()
  set(output "${out}" PARENT_SCOPE)
endfunction()

# Fails unless the two lists hold the same items, in any order, naming what is extra and what is
# missing: what the items are, and what they were expected from.
function(expect_same_list actual expected what source)
  list(SORT expected)
  list(SORT actual)
  if(NOT actual STREQUAL expected)
    set(extra ${actual})
    list(REMOVE_ITEM extra ${expected})
    set(missing ${expected})
    list(REMOVE_ITEM missing ${actual})
    message(FATAL_ERROR "${what} differ from ${source}\n"
                        "  unexpected: ${extra}\n  missing: ${missing}")
  endif()
  list(LENGTH actual count)
  message(STATUS "${what}: ${count}, as ${source} gives them")
endfunction()

# The lines that examples/consumer prints, every digit of them: the profiles give the same bits
# everywhere.
function(expect_consumer_output text how)
  string(REPLACE "\r" "" text "${text}")
  foreach(line "HEMISPHERICAL(0.5, 0) = 1\n" "HEMISPHERICALSHIFTED(0, 0) = 1\n"
               "CYLINDER(1, 0) = 2.65358979335273")
    string(FIND "${text}" "${line}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "the ${how} consumer printed\n${text}\nwithout '${line}'")
    endif()
  endforeach()
  message(STATUS "${how} consumer: ok")
endfunction()

# What examples/batch_consumer prints: the same values as the consumer's, through the batch
# library's two calls, and a name it does not know refused.
function(expect_batch_consumer_output text how)
  expect_consumer_output("${text}" "${how} batch")
  string(FIND "${text}" "SQUARE: unknown\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the ${how} batch consumer printed\n${text}\nwithout 'SQUARE: unknown'")
  endif()
endfunction()
