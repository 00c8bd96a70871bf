# Makes the Windows ZIP with CPack, as its maintainer would, checks that it holds exactly the
# files of zip_contents.txt in one folder named OrmGradient23-VERSION-win32 (or -win64), that each
# install component holds its files of that list, and unpacks it for the tests that take the SDK
# as a user does. The ZIP is unpacked anywhere: no text file in it may name the build tree, and
# pkg-config must find the unpacked folder from each .pc file's place. Every object of the import
# libraries of both DLLs must be for the DLL's machine, which the platform's own linker insists on.
# Usage: cmake -DCPACK=... -DBUILD_DIR=... -DWORK_DIR=... -DVERSION=... -DPOINTER_SIZE=4|8
#              -DREADOBJ=llvm-readobj -DPKG_CONFIG=... -P windows_zip.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/script_helpers.cmake)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
if(POINTER_SIZE EQUAL 8)
  set(PACKAGE OrmGradient23-${VERSION}-win64)
  set(machine "IMAGE_FILE_MACHINE_AMD64 (0x8664)")
else()
  set(PACKAGE OrmGradient23-${VERSION}-win32)
  set(machine "IMAGE_FILE_MACHINE_I386 (0x14C)")
endif()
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
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/zip_contents.txt rows)
set(expected "")
foreach(row IN LISTS rows)
  string(REGEX REPLACE "^([A-Za-z]+) (.+)$" "\\1;\\2" row "${row}")
  list(GET row 0 component)
  list(GET row 1 file)
  list(APPEND expected "${file}")
  list(APPEND expected_${component} "${file}")
endforeach()
expect_same_list("${files}" "${expected}" "the files of ${PACKAGE}.zip" "zip_contents.txt")

foreach(component Runtime Development Documentation)
  set(prefix ${WORK_DIR}/components/${component})
  run(${CMAKE_COMMAND} --install ${BUILD_DIR} --component ${component} --prefix ${prefix})
  file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE ${prefix} ${prefix}/*)
  expect_same_list("${installed}" "${expected_${component}}"
                   "the files of the component ${component}" "zip_contents.txt")
endforeach()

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

set(sdk ${WORK_DIR}/unpacked/${PACKAGE})
foreach(library OrmGradient23.lib libOrmGradient23.dll.a OrmGradient23Batch.lib
                libOrmGradient23Batch.dll.a)
  run(${READOBJ} --file-headers ${sdk}/lib/${library})
  string(REGEX MATCHALL "Machine: [^\n]+" machines "${output}")
  list(REMOVE_DUPLICATES machines)
  if(NOT machines STREQUAL "Machine: ${machine}")
    message(FATAL_ERROR "${library} is for ${machines}, the DLL for ${machine}")
  endif()
  message(STATUS "${library}: ${machine}")
endforeach()

set(ENV{PKG_CONFIG_LIBDIR} ${sdk}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
file(REAL_PATH ${sdk} sdk)
foreach(pc OrmGradient23 OrmGradient23Batch)
  run(${PKG_CONFIG} --cflags --libs ${pc})
  separate_arguments(flags UNIX_COMMAND "${output}")
  set(resolved "")
  foreach(flag IN LISTS flags)
    if(flag MATCHES "^-([IL])(.+)$")
      file(REAL_PATH "${CMAKE_MATCH_2}" dir)
      set(flag "-${CMAKE_MATCH_1}${dir}")
    endif()
    list(APPEND resolved "${flag}")
  endforeach()
  if(NOT resolved STREQUAL "-I${sdk}/include;-L${sdk}/lib;-l${pc}")
    message(FATAL_ERROR "pkg-config gives ${output} for ${pc} in the SDK unpacked in ${sdk}")
  endif()
  message(STATUS "pkg-config ${pc}: ${resolved}")
endforeach()
