# Takes the library in with add_subdirectory, its tests asked for, as a host that wants to run
# them does; builds it and runs those tests.
# Usage: cmake -DSOURCE_DIR=... -DWORK_DIR=... -DGENERATOR=... -DCTEST=... -P subproject_tests.cmake
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/script_helpers.cmake)

run(${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR}/subproject -B ${WORK_DIR}/build -G ${GENERATOR}
    -DORMGRADIENT23_SOURCE_DIR=${SOURCE_DIR} -DORMGRADIENT23_BUILD_TESTS=ON)
run(${CMAKE_COMMAND} --build ${WORK_DIR}/build)
run(${CTEST} --test-dir ${WORK_DIR}/build --output-on-failure -j 4)
if(NOT output MATCHES "100% tests passed, 0 tests failed out of ([0-9]+)")
  message(FATAL_ERROR "the subproject's tests did not all run:\n${output}")
endif()
message(STATUS "the subproject ran its ${CMAKE_MATCH_1} tests")
