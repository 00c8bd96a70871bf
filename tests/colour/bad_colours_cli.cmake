# The tool's side of a bad colour: exit status 2, one line on standard error that names the stop
# and the form expected, and no file. The library's messages are tested one by one in
# colour_test; this holds that the tool passes them on.
# Usage: cmake -DTOOL=path/to/ormgradient -DWORK_DIR=dir -P bad_colours_cli.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(output ${WORK_DIR}/bad.png)
# Each case: the arguments separated by '^', '|', and the words the message must hold.
set(cases
  "--colors^red,rgb(1,2,3|colour stop 2: 'rgb(1,2,3': rgb() is not closed"
  "--colors^red, hsl(|colour stop 2: 'hsl(': hsl() is empty: it needs a hue"
  "--colors^color(foo 1 2 3),red|colour stop 1: 'color(foo 1 2 3)': unknown colour space 'foo'"
  "--colors^red,lab(50 0)|colour stop 2: 'lab(50 0)': lab() has no b"
  "--colors^red,blue^--interpolate^oklab longer hue|--interpolate: a hue method needs a space with a hue"
  "--colors^red,blue^--interpolate^hsv|--interpolate: unknown interpolation space 'hsv'")
foreach(case IN LISTS cases)
  string(FIND "${case}" "|" bar)
  string(SUBSTRING "${case}" 0 ${bar} arguments)
  string(REPLACE "^" ";" arguments "${arguments}")
  math(EXPR start "${bar} + 1")
  string(SUBSTRING "${case}" ${start} -1 message)
  string(REPLACE ";" " " shown "${arguments}")
  execute_process(COMMAND ${TOOL} render LINEAR ${arguments} -o ${output}
    RESULT_VARIABLE status ERROR_VARIABLE error OUTPUT_VARIABLE out)
  string(FIND "${error}" "${message}" found)
  string(REGEX MATCHALL "\n" newlines "${error}")
  list(LENGTH newlines lines)
  if(NOT status EQUAL 2 OR found EQUAL -1 OR NOT lines EQUAL 1 OR EXISTS ${output})
    message(FATAL_ERROR "render LINEAR ${shown}: exit ${status}, ${lines} lines, message\n"
                        "${error}without '${message}'")
  endif()
endforeach()
message(STATUS "every bad colour refused with its message")
