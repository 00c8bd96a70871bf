# The library's sources built under its rules for a target that has fused multiply-add
# (-O3 -march=x86-64-v3): the compiler must not have contracted a multiplication and an addition
# into one, which would round once where the code rounds twice.
# Usage: cmake -DOBJDUMP=... "-DOBJECTS=a.o;b.o" -P no_fused_multiply_add.cmake
cmake_minimum_required(VERSION 3.25)
set(fused "")
foreach(object IN LISTS OBJECTS)
  execute_process(COMMAND ${OBJDUMP} -d --no-show-raw-insn ${object} OUTPUT_VARIABLE code
                  COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "\tv?fn?m(add|sub)[0-9a-z]*" found "${code}")
  if(found)
    get_filename_component(name ${object} NAME)
    list(REMOVE_DUPLICATES found)
    list(TRANSFORM found STRIP)
    list(APPEND fused "${name}: ${found}")
  endif()
endforeach()
if(fused)
  string(REPLACE ";" "\n  " fused "${fused}")
  message(FATAL_ERROR "fused multiply-add instructions in the library's code:\n  ${fused}")
endif()
list(LENGTH OBJECTS count)
message(STATUS "${count} objects, no fused multiply-add")
