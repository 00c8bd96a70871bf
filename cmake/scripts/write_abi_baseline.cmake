# Writes the ABI of LIBRARY to BASELINE with abidw, unless abidiff finds BASELINE to hold that ABI
# already: abidw's output for the same ABI can differ in its order and numbering from one build to
# another, and a baseline is rewritten only for a change of the ABI.
# Usage: cmake -DABIDW=... -DABIDIFF=... -DHEADERS=... -DLIBRARY=... -DBASELINE=...
#              -P write_abi_baseline.cmake
cmake_minimum_required(VERSION 3.25)
if(EXISTS ${BASELINE})
  execute_process(COMMAND ${ABIDIFF} --fail-no-debug-info --headers-dir2 ${HEADERS} ${BASELINE}
                          ${LIBRARY}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(status EQUAL 0)
    message(STATUS "${BASELINE}: the ABI is unchanged")
    return()
  endif()
  message(STATUS "${BASELINE}: the ABI changed:\n${out}${err}")
endif()
execute_process(COMMAND ${ABIDW} --no-corpus-path --no-comp-dir-path --no-show-locs
                        --headers-dir ${HEADERS} --out-file ${BASELINE} ${LIBRARY}
                COMMAND_ERROR_IS_FATAL ANY)
message(STATUS "${BASELINE}: written")
