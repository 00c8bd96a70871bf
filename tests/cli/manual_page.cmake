# Holds the manual page against the tool's own help, so that neither drifts from the other: the
# page has a synopsis line for every command the help lists, documents exactly the options that
# the help of the tool and of its commands name, and carries the version the tool prints. With
# MAN, the page must also format without a warning, as lintian checks it.
# Usage: cmake -DTOOL=... -DPAGE=ormgradient.1.gz [-DMAN=...] [-DEMULATOR=...] -P manual_page.cmake
# EMULATOR: the command, its words separated by spaces, that runs a cross build's tool.
cmake_minimum_required(VERSION 3.25)

function(tool out)
  separate_arguments(emulator UNIX_COMMAND "${EMULATOR}")
  execute_process(COMMAND ${emulator} ${TOOL} ${ARGN} OUTPUT_VARIABLE text
                  COMMAND_ERROR_IS_FATAL ANY)
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

execute_process(COMMAND gzip -dc ${PAGE} OUTPUT_VARIABLE page COMMAND_ERROR_IS_FATAL ANY)

tool(help --help)
string(REGEX MATCH "\ncommands:\n(( +[a-z]+ +[^\n]+\n)+)" commands "${help}")
string(REGEX MATCHALL "\n +[a-z]+" commands "\n${CMAKE_MATCH_1}")
list(TRANSFORM commands STRIP)
if(NOT commands)
  message(FATAL_ERROR "no commands in the tool's help:\n${help}")
endif()

# Options: in the help text, one or two hyphens and words joined by hyphens after a space or a
# bracket; in the page, where a hyphen that is not an option's is a plain '-', the same written
# with '\-'.
set(help_options "")
foreach(command "" ${commands})
  tool(text ${command} --help)
  # No '[' in a list: CMake would not split it at the ';' that follow.
  string(REPLACE "[" " " text " ${text}")
  string(REGEX MATCHALL "[ (]--?[a-z]+(-[a-z]+)*" found "${text}")
  list(TRANSFORM found REPLACE "^[ (]" "")
  list(APPEND help_options ${found})
  if(command AND NOT page MATCHES "\n\\.B ormgradient ${command}\n")
    message(FATAL_ERROR "the manual page has no synopsis line '.B ormgradient ${command}'")
  endif()
endforeach()
string(REGEX MATCHALL "\\\\-(\\\\-)?[a-z]+(\\\\-[a-z]+)*" page_options "${page}")
list(TRANSFORM page_options REPLACE "\\\\-" "-")
foreach(list help_options page_options)
  list(REMOVE_DUPLICATES ${list})
  list(SORT ${list})
endforeach()
if(NOT help_options STREQUAL page_options)
  message(FATAL_ERROR "the tool's help names the options ${help_options}, "
                      "its manual page ${page_options}")
endif()

tool(version --version)
string(STRIP "${version}" version)
if(NOT page MATCHES "^\\.TH ORMGRADIENT 1 \"[0-9]+-[0-9]+-[0-9]+\" \"${version}\" ")
  message(FATAL_ERROR "the manual page is not that of '${version}':\n${page}")
endif()

if(MAN)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 MANROFFSEQ= MANWIDTH=80
            ${MAN} --warnings -E UTF-8 -l -Tutf8 -Z ${PAGE}
    OUTPUT_QUIET ERROR_VARIABLE warnings COMMAND_ERROR_IS_FATAL ANY)
  if(NOT warnings STREQUAL "")
    message(FATAL_ERROR "man warns about the manual page:\n${warnings}")
  endif()
endif()
message(STATUS "the manual page documents the commands ${commands} and the options "
               "${page_options}")
