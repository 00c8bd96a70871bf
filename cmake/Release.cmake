# Run by the target release (cmake --workflow --preset release): every artefact of the commit in
# one folder, RELEASE_DIR, with their SHA-256 sums in SHA256SUMS: the Debian packages of the build
# BUILD_DIR, the Windows SDKs of both bitnesses, cross-built where MinGW-w64 is installed, and the
# source archive that git makes of the commit. That archive is then built and its suite run, with
# no network where unshare can take it away: what a user downloads must build on its own, and
# give the release's Debian packages bit for bit.
# Usage: cmake -DSOURCE_DIR=... -DBUILD_DIR=... -DRELEASE_DIR=... -DNAME=... -DVERSION=...
#              -P Release.cmake
cmake_minimum_required(VERSION 3.25)
set(work ${BUILD_DIR}/release-work)
file(REMOVE_RECURSE ${RELEASE_DIR} ${work})
file(MAKE_DIRECTORY ${RELEASE_DIR} ${work})

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    string(REPLACE ";" " " shown "${ARGN}")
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

run(cpack -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${work}/debian)
file(GLOB artefacts ${work}/debian/*.deb)

find_program(MINGW32 i686-w64-mingw32-g++-posix)
find_program(MINGW64 x86_64-w64-mingw32-g++-posix)
if(MINGW32 AND MINGW64)
  foreach(target i686 x86_64)
    set(build ${work}/${target})
    run(${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${build} -G Ninja -DCMAKE_BUILD_TYPE=Release
        -DCMAKE_TOOLCHAIN_FILE=${SOURCE_DIR}/cmake/toolchains/${target}-w64-mingw32.cmake
        -DORMGRADIENT23_BUILD_TESTS=OFF -DORMGRADIENT23_BUILD_EXAMPLES=OFF)
    run(${CMAKE_COMMAND} --build ${build})
    run(cpack -G ZIP --config ${build}/CPackConfig.cmake -B ${work}/windows)
  endforeach()
  file(GLOB zips ${work}/windows/*.zip)
  list(APPEND artefacts ${zips})
else()
  message(WARNING "MinGW-w64 is not installed: the release has no Windows SDK")
endif()

# The source archive: the commit as git has it, in one folder NAME-VERSION.
set(source ${NAME}-${VERSION})
run(git -C ${SOURCE_DIR} archive --format=tar.gz --prefix=${source}/
    --output=${work}/${source}.tar.gz HEAD)
list(APPEND artefacts ${work}/${source}.tar.gz)

set(sums "")
foreach(artefact IN LISTS artefacts)
  get_filename_component(name ${artefact} NAME)
  file(COPY ${artefact} DESTINATION ${RELEASE_DIR})
  file(SHA256 ${artefact} sum)
  string(APPEND sums "${sum}  ${name}\n")
endforeach()
file(WRITE ${RELEASE_DIR}/SHA256SUMS "${sums}")
message(STATUS "the release, in ${RELEASE_DIR}:\n${sums}")

# The source archive on its own: unpacked, configured, built and tested, offline.
file(MAKE_DIRECTORY ${work}/unpacked)
run(${CMAKE_COMMAND} -E chdir ${work}/unpacked ${CMAKE_COMMAND} -E tar xf ${work}/${source}.tar.gz)
set(offline "")
execute_process(COMMAND unshare --net true RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
if(status EQUAL 0)
  set(offline unshare --net)
else()
  message(STATUS "unshare --net is not allowed here: the source archive is built with the network")
endif()
set(unpacked ${work}/unpacked/${source})
run(${CMAKE_COMMAND} -E chdir ${unpacked} ${offline} ${CMAKE_COMMAND} --workflow --preset test)
message(STATUS "the source archive ${source}.tar.gz builds and passes its suite offline")

# Its suite made the Debian packages again: built from the archive, they are the release's bits.
file(GLOB rebuilt ${unpacked}/build/tests/packages/*.deb)
foreach(deb IN LISTS rebuilt)
  get_filename_component(name ${deb} NAME)
  file(SHA256 ${deb} sum)
  string(FIND "${sums}" "${sum}  ${name}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${name} built from the source archive differs from the release's: "
                        "compare them with diffoscope ${deb} ${RELEASE_DIR}/${name}")
  endif()
endforeach()
message(STATUS "the Debian packages built from the source archive are the release's")
