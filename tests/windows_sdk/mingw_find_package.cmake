# Builds the example consumer (examples/consumer) with MinGW and find_package against the SDK
# unpacked from the ZIP, and runs it under Wine beside the ZIP's DLL.
# Usage: cmake -DTOOLCHAIN=... -DEMULATOR=... -DSDK=... -DSOURCE_DIR=... -DWORK_DIR=...
#              -DGENERATOR=... -P mingw_find_package.cmake
file(REMOVE_RECURSE ${WORK_DIR})

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err
                  WORKING_DIRECTORY ${WORK_DIR})
  if(NOT status EQUAL 0)
    string(REPLACE ";" " " shown "${ARGN}")
    message(FATAL_ERROR "${shown} failed (${status}):\n${out}\n${err}")
  endif()
  set(output "${out}" PARENT_SCOPE)
endfunction()

file(MAKE_DIRECTORY ${WORK_DIR})
# The toolchain file confines packages to its MinGW root, so the package is named by its folder.
run(${CMAKE_COMMAND} -S ${SOURCE_DIR}/examples/consumer -B ${WORK_DIR} -G ${GENERATOR}
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN}
    -DOrmGradient23_DIR=${SDK}/lib/cmake/OrmGradient23)
run(${CMAKE_COMMAND} --build ${WORK_DIR})
file(COPY ${SDK}/bin/OrmGradient23.dll DESTINATION ${WORK_DIR})
run(${EMULATOR} ${WORK_DIR}/consumer.exe)
string(REPLACE "\r" "" output "${output}")
foreach(line "HEMISPHERICAL(0.5, 0) = 1\n" "HEMISPHERICALSHIFTED(0, 0) = 1\n"
             "CYLINDER(1, 0) = 2.653589793")
  string(FIND "${output}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the MinGW consumer printed\n${output}\nwithout '${line}'")
  endif()
endforeach()
message(STATUS "MinGW consumer:\n${output}")
