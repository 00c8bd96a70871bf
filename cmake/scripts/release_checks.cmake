# The release's checks of its source archive, included by make_release.cmake and held by
# tests/packaging/release_checks.cmake: the archive's suite run offline where that can be had, and
# the packages rebuilt from the archive held to the release's sums.

# ormgradient23_offline(<command_var> <how_var> <command>...): <command> run in a network
# namespace of its own, which has no interface but the loopback, where unshare can make one;
# the wrapper checks what it sees of the network before it starts the command, so that "offline"
# is never only a claim. <how_var> says which it is. (The wrapper's script has no semicolon,
# which a CMake list would split at.)
function(ormgradient23_offline command_var how_var)
  execute_process(COMMAND unshare --net true RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
  if(status EQUAL 0)
    set(${how_var} offline PARENT_SCOPE)
    set(${command_var} unshare --net sh -c [[
      interfaces=$(grep -c : /proc/net/dev)
      if [ "$interfaces" != 1 ]
      then
        echo "the network is not cut off: $interfaces interfaces" >&2
        exit 1
      fi
      exec "$@"]] sh ${ARGN} PARENT_SCOPE)
  else()
    set(${how_var} "with the network: unshare --net is not allowed here" PARENT_SCOPE)
    set(${command_var} ${ARGN} PARENT_SCOPE)
  endif()
endfunction()

# ormgradient23_expect_release_bits(<sums> <file>...): fails unless each file is one of the
# release's, by the sum SHA256SUMS gives for its name. <sums> is the text of SHA256SUMS.
function(ormgradient23_expect_release_bits sums)
  if(NOT ARGN)
    message(FATAL_ERROR "no file to hold to the release's sums")
  endif()
  foreach(file IN LISTS ARGN)
    get_filename_component(name ${file} NAME)
    string(REGEX REPLACE "([][+.*()^$?|\\])" "\\\\\\1" pattern "${name}")
    string(REGEX MATCH "(^|\n)([0-9a-f]+)  ${pattern}\n" entry "${sums}")
    if(NOT entry)
      message(FATAL_ERROR "${name} is not one of the release's artefacts")
    endif()
    file(SHA256 ${file} sum)
    if(NOT CMAKE_MATCH_2 STREQUAL sum)
      message(FATAL_ERROR "${name} built from the source archive differs from the release's: "
                          "compare them with diffoscope")
    endif()
  endforeach()
endfunction()
