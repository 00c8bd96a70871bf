# The release's checks of its source archive (cmake/scripts/release_checks.cmake), on stand-ins
# for the archive's suite and packages: where unshare --net works, the command it wraps sees no
# network interface but the loopback; and a rebuilt package passes only with the release's sum for
# its name: another package's bits under the same name fail, as does a name the release lacks.
# Usage: cmake -DSCRIPT=... -DWORK_DIR=... -P release_checks.cmake
cmake_minimum_required(VERSION 3.25)
include(${SCRIPT})
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

ormgradient23_offline(probe how cat /proc/net/dev)
execute_process(COMMAND ${probe} RESULT_VARIABLE status OUTPUT_VARIABLE interfaces
                ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the wrapped command failed (${status}): ${err}")
endif()
execute_process(COMMAND unshare --net true RESULT_VARIABLE can_unshare OUTPUT_QUIET ERROR_QUIET)
string(REGEX MATCHALL "\n *[^ :\n]+:" names "\n${interfaces}")
list(LENGTH names count)
if(can_unshare EQUAL 0)
  if(NOT how STREQUAL "offline" OR NOT count EQUAL 1 OR NOT interfaces MATCHES "\n *lo:")
    message(FATAL_ERROR "unshare --net works here, yet the suite would run '${how}' with "
                        "${count} interfaces:\n${interfaces}")
  endif()
  message(STATUS "offline: the wrapped command sees the loopback alone")
else()
  message(STATUS "unshare --net is not allowed here: ${how}")
endif()

# Stand-ins for the release's packages and SHA256SUMS.
set(sums "")
foreach(name a_1.0_amd64.deb b_1.0_amd64.deb)
  file(WRITE ${WORK_DIR}/release/${name} "the release's ${name}\n")
  file(SHA256 ${WORK_DIR}/release/${name} sum)
  string(APPEND sums "${sum}  ${name}\n")
endforeach()
file(WRITE ${WORK_DIR}/same/a_1.0_amd64.deb "the release's a_1.0_amd64.deb\n")
file(WRITE ${WORK_DIR}/other-bits/a_1.0_amd64.deb "other bits under the release's name\n")
file(WRITE ${WORK_DIR}/unknown/c_1.0_amd64.deb "the release's a_1.0_amd64.deb\n")
# A name that differs from a release's one where a regular expression would not see it.
file(WRITE ${WORK_DIR}/pattern/a_1x0_amd64.deb "the release's a_1.0_amd64.deb\n")

# Each case: the rebuilt file, and the message it must fail with, or none where it passes.
foreach(case "same/a_1.0_amd64.deb|"
             "other-bits/a_1.0_amd64.deb|differs from the release's"
             "unknown/c_1.0_amd64.deb|is not one of the release's artefacts"
             "pattern/a_1x0_amd64.deb|is not one of the release's artefacts")
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 file)
  list(GET case 1 expected)
  file(WRITE ${WORK_DIR}/check.cmake "include([[${SCRIPT}]])\n"
             "ormgradient23_expect_release_bits([[${sums}]] [[${WORK_DIR}/${file}]])\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -P ${WORK_DIR}/check.cmake
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(expected STREQUAL "")
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "${file}, the release's bits, was refused:\n${err}")
    endif()
  elseif(status EQUAL 0 OR NOT err MATCHES "${expected}")
    message(FATAL_ERROR "${file} passed, or failed otherwise than with '${expected}':\n${err}")
  endif()
  message(STATUS "${file}: as expected")
endforeach()
