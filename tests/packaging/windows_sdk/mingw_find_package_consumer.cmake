# Builds the example consumer (examples/consumer) with MinGW and find_package against the SDK
# unpacked from the ZIP, and runs it under Wine beside the ZIP's DLL.
# Usage: cmake -DTOOLCHAIN=... -DEMULATOR=... -DSDK=... -DSOURCE_DIR=... -DWORK_DIR=...
#              -DGENERATOR=... -P mingw_find_package_consumer.cmake
file(REMOVE_RECURSE ${WORK_DIR})

include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/script_helpers.cmake)

file(MAKE_DIRECTORY ${WORK_DIR})
# The toolchain file confines packages to its MinGW root, so the package is named by its folder.
run(${CMAKE_COMMAND} -S ${SOURCE_DIR}/examples/consumer -B ${WORK_DIR} -G ${GENERATOR}
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN}
    -DOrmGradient23_DIR=${SDK}/lib/cmake/OrmGradient23)
run(${CMAKE_COMMAND} --build ${WORK_DIR})
file(COPY ${SDK}/bin/OrmGradient23.dll DESTINATION ${WORK_DIR})
run(${EMULATOR} ${WORK_DIR}/consumer.exe)
expect_consumer_output("${output}" MinGW)
