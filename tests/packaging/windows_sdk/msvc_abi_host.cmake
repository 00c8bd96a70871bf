# Builds msvc_abi_host.cpp as a host of the platform's own compiler would be built, against the
# SDK unpacked from the ZIP, and runs it under Wine. No C runtime: the host has its own entry
# point, and kernel32.lib is made by llvm-dlltool from a two-line .def.
#   HOW=lld-link       compiled by clang for the MSVC ABI (C++11, then the header alone in C++14,
#                      17 and 20) and linked by lld-link against the ZIP's OrmGradient23.lib and
#                      OrmGradient23Batch.lib, as from a Visual Studio project
#   HOW=find_package   built by CMake with find_package(OrmGradient23 COMPONENTS Batch) against
#                      the SDK, which must hand this compiler OrmGradient23.lib and
#                      OrmGradient23Batch.lib
# Usage: cmake -DHOW=... -DCLANG=... -DLLD_LINK=... -DDLLTOOL=... -DEMULATOR=... -DSDK=...
#              -DPOINTER_SIZE=4|8 -DSOURCE_DIR=... -DWORK_DIR=... -DGENERATOR=...
#              -P msvc_abi_host.cmake
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/script_helpers.cmake)
include(${SOURCE_DIR}/cmake/OrmGradient23Exports.cmake)
# The decorated names that the host resolves, from the export list.
ormgradient23_write_msvc_names(${SOURCE_DIR}/src/OrmGradient23.exports
                               ${WORK_DIR}/include/ormgradient23_msvc_names.h)
# The gradients that it looks up, from the library's list.
file(COPY ${SOURCE_DIR}/src/registry/gradient_list.h DESTINATION ${WORK_DIR}/include)

ormgradient23_windows_names(${POINTER_SIZE})
set(target ${ORMGRADIENT23_MSVC_TARGET})
if(POINTER_SIZE EQUAL 8)
  set(kernel32_exports "ExitProcess GetStdHandle WriteFile GetModuleHandleW GetProcAddress")
else()
  # 32-bit kernel32 functions are __stdcall: decorated with their argument bytes, imported as
  # the plain name (-k).
  set(kernel32_exports
      "ExitProcess@4 GetStdHandle@4 WriteFile@20 GetModuleHandleW@4 GetProcAddress@8")
endif()
file(WRITE ${WORK_DIR}/kernel32.def "LIBRARY kernel32.dll\nEXPORTS ${kernel32_exports}\n")
run(${DLLTOOL} -m ${ORMGRADIENT23_DLLTOOL_MACHINE} -k -d ${WORK_DIR}/kernel32.def
    -l ${WORK_DIR}/kernel32.lib)

set(host_source ${CMAKE_CURRENT_LIST_DIR}/msvc_abi_host.cpp)
if(HOW STREQUAL "lld-link")
  # -nostdlibinc: the header needs nothing of a C or C++ library, nor of the Windows SDK.
  set(compile ${CLANG} --target=${target} -O2 -Wall -Wextra -pedantic -Werror -nostdlibinc
              -I${SDK}/include -I${WORK_DIR}/include)
  run(${compile} -std=c++11 -c ${host_source} -o ${WORK_DIR}/msvc_abi_host.obj)
  foreach(standard 14 17 20)
    run(${compile} -std=c++${standard} -fsyntax-only ${SOURCE_DIR}/tests/interface/header_alone.cpp)
  endforeach()
  run(${LLD_LINK} /nologo /out:${WORK_DIR}/msvc_abi_host.exe /subsystem:console /entry:hostMain
      /nodefaultlib ${WORK_DIR}/msvc_abi_host.obj ${SDK}/lib/OrmGradient23.lib
      ${SDK}/lib/OrmGradient23Batch.lib ${WORK_DIR}/kernel32.lib)
  set(host ${WORK_DIR}/msvc_abi_host.exe)
elseif(HOW STREQUAL "find_package")
  # No C runtime to link a test program with: CMake checks the compiler by a static library.
  set(configure ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR}/msvc_abi_find_package
      -G ${GENERATOR} -DCMAKE_BUILD_TYPE=Release
      -DCMAKE_SYSTEM_NAME=Windows -DCMAKE_CXX_COMPILER=${CLANG}
      -DCMAKE_CXX_COMPILER_TARGET=${target}
      -DCMAKE_LINKER=${LLD_LINK} -DCMAKE_TRY_COMPILE_TARGET_TYPE=STATIC_LIBRARY
      -DHOST_SOURCE=${host_source} -DHOST_INCLUDE_DIR=${WORK_DIR}/include
      -DKERNEL32_LIBRARY=${WORK_DIR}/kernel32.lib)
  # An SDK that has lost OrmGradient23.lib: find_package must refuse it and say why, before the
  # link fails on a file that is not there.
  set(incomplete ${WORK_DIR}/sdk_without_lib)
  file(COPY ${SDK}/ DESTINATION ${incomplete} PATTERN OrmGradient23.lib EXCLUDE)
  execute_process(COMMAND ${configure} -B ${WORK_DIR}/build_without_lib
                          -DCMAKE_PREFIX_PATH=${incomplete}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(message "${incomplete}/lib/OrmGradient23.lib, the import library for the compiler's ABI, is missing")
  string(REGEX REPLACE "[ \n]+" " " err_text "${err}")
  string(FIND "${err_text}" "${message}" at)
  if(status EQUAL 0 OR at EQUAL -1)
    message(FATAL_ERROR "find_package without OrmGradient23.lib did not fail with '${message}' "
                        "(${status}):\n${out}\n${err}")
  endif()
  message(STATUS "without OrmGradient23.lib: ${message}")

  run(${configure} -B ${WORK_DIR}/build -DCMAKE_PREFIX_PATH=${SDK})
  run(${CMAKE_COMMAND} --build ${WORK_DIR}/build)
  set(host ${WORK_DIR}/build/msvc_abi_host.exe)
else()
  message(FATAL_ERROR "HOW must be lld-link or find_package")
endif()

# Windows finds the DLLs beside the program.
get_filename_component(host_dir ${host} DIRECTORY)
file(COPY ${SDK}/bin/OrmGradient23.dll ${SDK}/bin/OrmGradient23Batch.dll DESTINATION ${host_dir})
execute_process(COMMAND ${EMULATOR} ${host} RESULT_VARIABLE status OUTPUT_VARIABLE out
                ERROR_VARIABLE err WORKING_DIRECTORY ${host_dir})
message(STATUS "${out}")
if(NOT status EQUAL 0 OR NOT out MATCHES "msvc-abi host: 0 failed checks")
  message(FATAL_ERROR "the host built with ${HOW} failed (${status}):\n${out}\n${err}")
endif()
