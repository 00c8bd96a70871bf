# Run by the target release-artefacts (cmake --workflow --preset release): every artefact of the
# commit in one folder, OUTPUT_DIR, with their SHA-256 sums in SHA256SUMS: the Debian packages,
# the Windows SDKs of both bitnesses where MinGW-w64 is installed, each made afresh by the workflow
# preset that defines it (dist-linux, dist-windows-x86, dist-windows-x64), and the source archive
# that git makes of the commit. That archive is then built and its suite run, with no network
# where unshare can take it away: what a user downloads must build on its own, and give the
# release's Debian packages bit for bit.
# Usage: cmake -DSOURCE_DIR=... -DOUTPUT_DIR=... -DWORK_DIR=... -DNAME=... -DVERSION=...
#              -P make_release.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/release_checks.cmake)
file(REMOVE_RECURSE ${OUTPUT_DIR} ${WORK_DIR})
file(MAKE_DIRECTORY ${OUTPUT_DIR} ${WORK_DIR})

# run([IN directory] command...): the command's arguments reach it as they are, which cmake -E chdir
# does not promise (it joins them into one command line and splits that again).
function(run)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" IN "")
  if(NOT arg_IN)
    set(arg_IN ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  execute_process(COMMAND ${arg_UNPARSED_ARGUMENTS} WORKING_DIRECTORY ${arg_IN}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    string(REPLACE ";" " " shown "${arg_UNPARSED_ARGUMENTS}")
    message(FATAL_ERROR "${shown} failed (${status}):\n${out}\n${err}")
  endif()
endfunction()

# A release is of a commit: its source archive must hold what the artefacts are built from.
execute_process(COMMAND git -C ${SOURCE_DIR} status --porcelain --untracked-files=no
                OUTPUT_VARIABLE changed COMMAND_ERROR_IS_FATAL ANY)
if(NOT changed STREQUAL "")
  message(FATAL_ERROR "the tree has changes not committed; a release is made from a commit:\n"
                      "${changed}")
endif()

# Makes the artefacts of one workflow preset afresh in the source tree's build-PRESET, and adds
# those named by the globs to the list of artefacts.
set(artefacts "")
function(make_artefacts preset)
  run(IN ${SOURCE_DIR} ${CMAKE_COMMAND} --workflow --preset ${preset} --fresh)
  list(TRANSFORM ARGN PREPEND ${SOURCE_DIR}/build-${preset}/)
  file(GLOB made ${ARGN})
  if(NOT made)
    message(FATAL_ERROR "the preset ${preset} made none of ${ARGN}")
  endif()
  set(artefacts ${artefacts} ${made} PARENT_SCOPE)
endfunction()

make_artefacts(dist-linux *.deb)
find_program(MINGW32 i686-w64-mingw32-g++-posix)
find_program(MINGW64 x86_64-w64-mingw32-g++-posix)
if(MINGW32 AND MINGW64)
  make_artefacts(dist-windows-x86 *.zip)
  make_artefacts(dist-windows-x64 *.zip)
else()
  message(WARNING "MinGW-w64 is not installed: the release has no Windows SDK")
endif()

# The source archive: the commit as git has it, in one folder NAME-VERSION.
set(source ${NAME}-${VERSION})
run(git -C ${SOURCE_DIR} archive --format=tar.gz --prefix=${source}/
    --output=${WORK_DIR}/${source}.tar.gz HEAD)
list(APPEND artefacts ${WORK_DIR}/${source}.tar.gz)

set(sums "")
foreach(artefact IN LISTS artefacts)
  get_filename_component(name ${artefact} NAME)
  file(COPY ${artefact} DESTINATION ${OUTPUT_DIR})
  file(SHA256 ${artefact} sum)
  string(APPEND sums "${sum}  ${name}\n")
endforeach()
file(WRITE ${OUTPUT_DIR}/SHA256SUMS "${sums}")
message(STATUS "the release, in ${OUTPUT_DIR}:\n${sums}")

# The source archive on its own: unpacked, configured, built and tested, offline.
file(MAKE_DIRECTORY ${WORK_DIR}/unpacked)
run(IN ${WORK_DIR}/unpacked ${CMAKE_COMMAND} -E tar xf ${WORK_DIR}/${source}.tar.gz)
ormgradient23_offline(suite how ${CMAKE_COMMAND} --workflow --preset test)
set(unpacked ${WORK_DIR}/unpacked/${source})
run(IN ${unpacked} ${suite})
message(STATUS "the source archive ${source}.tar.gz builds and passes its suite ${how}")

# Its suite made the Debian packages again: built from the archive, they are the release's bits.
file(GLOB rebuilt ${unpacked}/build/tests/packaging/debian/*.deb)
if(NOT rebuilt)
  message(FATAL_ERROR "the source archive's suite made no Debian packages")
endif()
ormgradient23_expect_release_bits("${sums}" ${rebuilt})
message(STATUS "the Debian packages built from the source archive are the release's")
