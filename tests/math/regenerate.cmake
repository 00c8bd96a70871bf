# Runs GENERATOR into OUTPUT and fails unless it writes exactly the committed file COMMITTED,
# which the build's target TARGET regenerates.
execute_process(COMMAND ${GENERATOR} ${OUTPUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${GENERATOR} failed: ${result}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT} ${COMMITTED}
                RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "${COMMITTED} is not what its generator writes now (${OUTPUT}); "
                      "regenerate it with: cmake --build build --target ${TARGET}")
endif()
