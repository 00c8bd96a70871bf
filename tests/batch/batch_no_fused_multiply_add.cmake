# Fails if the batch library holds a fused multiply-add of any architecture that the project
# builds for: each lane must round its product and its sum apart, as the scalar exports do.
# Usage: cmake -DOBJDUMP=... -DLIBRARY=... -P batch_no_fused_multiply_add.cmake
execute_process(COMMAND ${OBJDUMP} -d --no-show-raw-insn ${LIBRARY} OUTPUT_VARIABLE code
                COMMAND_ERROR_IS_FATAL ANY)
# x86: FMA3 and FMA4 (vfmadd132pd, vfnmsub231sd, ...); arm64: fmadd, fmsub, fnmadd, fnmsub, fmla,
# fmls; s390x: madbr, msdbr, maebr, msebr with their memory forms, and the vector vfma, wfmsdb
# and their kin.
set(fused "\t(v?fn?m(add|sub)[a-z0-9]*|fml[as][a-z0-9.]*|(madb|msdb|maeb|mseb)r?|[vw]fn?m[as]([dsx]b)?)[ \t\n]")
string(REGEX MATCHALL "${fused}" found "${code}")
list(LENGTH found count)
if(count GREATER 0)
  list(REMOVE_DUPLICATES found)
  message(FATAL_ERROR "${LIBRARY} has ${count} fused multiply-adds: ${found}")
endif()
string(REGEX MATCHALL "\n[0-9a-f]+ <[^>\n]+>:" functions "${code}")
list(LENGTH functions functions)
message(STATUS "${LIBRARY}: ${functions} functions, no fused multiply-add")
