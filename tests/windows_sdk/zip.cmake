# Makes the Windows ZIP with CPack, as its maintainer would, checks that it holds exactly the
# files of zip_contents.txt in one folder of the package's name, and unpacks it for the tests that
# take the SDK as a user does. The ZIP is unpacked anywhere: no text file in it may name the
# build tree.
# Usage: cmake -DCPACK=... -DBUILD_DIR=... -DWORK_DIR=... -DPACKAGE=OrmGradient23-VERSION-winNN
#              -P zip.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../script_helpers.cmake)
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(
  COMMAND ${CPACK} -G ZIP --config ${BUILD_DIR}/CPackConfig.cmake -B ${WORK_DIR}/package
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(zip ${WORK_DIR}/package/${PACKAGE}.zip)
if(NOT status EQUAL 0 OR NOT EXISTS ${zip})
  message(FATAL_ERROR "cpack -G ZIP did not make ${zip} (${status}):\n${out}\n${err}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E tar tf ${zip} OUTPUT_VARIABLE listing
                COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "[^\n]+" entries "${listing}")
set(files "")
foreach(entry IN LISTS entries)
  if(entry MATCHES "/$")
    continue()  # a folder
  endif()
  string(LENGTH "${PACKAGE}/" folder_length)
  string(SUBSTRING "${entry}" 0 ${folder_length} folder)
  if(NOT folder STREQUAL "${PACKAGE}/")
    message(FATAL_ERROR "${zip}: ${entry} lies outside the folder ${PACKAGE}/")
  endif()
  string(SUBSTRING "${entry}" ${folder_length} -1 file)
  list(APPEND files "${file}")
endforeach()
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/zip_contents.txt expected)
expect_same_list("${files}" "${expected}" "the files of ${PACKAGE}.zip" "zip_contents.txt")

file(MAKE_DIRECTORY ${WORK_DIR}/unpacked)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${zip} WORKING_DIRECTORY ${WORK_DIR}/unpacked
                COMMAND_ERROR_IS_FATAL ANY)

file(GLOB_RECURSE text_files ${WORK_DIR}/unpacked/*.cmake ${WORK_DIR}/unpacked/*.pc
                             ${WORK_DIR}/unpacked/*.h)
foreach(text_file IN LISTS text_files)
  file(READ ${text_file} text)
  string(FIND "${text}" "${BUILD_DIR}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "${text_file} names the build tree ${BUILD_DIR}")
  endif()
endforeach()
