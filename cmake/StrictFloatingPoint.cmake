# Every floating-point operation of the profiles rounds once, in its own precision. A host's
# CMAKE_CXX_FLAGS come first on the command line, so these options override them: no contraction
# into fused multiply-add (which -march=x86-64-v3 would otherwise allow), no fast-math, and SSE2
# instead of x87 on 32-bit x86. WebAssembly, which Emscripten calls x86, has only IEEE single and
# double arithmetic and needs no such flag.
function(ormgradient23_strict_floating_point target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /fp:precise)
    if(CMAKE_SIZEOF_VOID_P EQUAL 4)
      target_compile_options(${target} PRIVATE /arch:SSE2)
    endif()
    return()
  endif()
  # -fno-fast-math first: with clang it resets contraction, which the next flag turns off.
  target_compile_options(${target} PRIVATE -fno-fast-math -ffp-contract=off)
  if(CMAKE_SIZEOF_VOID_P EQUAL 4 AND NOT EMSCRIPTEN AND CMAKE_SYSTEM_PROCESSOR MATCHES "^([iI][3-6]86|x86|X86|AMD64|amd64|x86_64)$")
    target_compile_options(${target} PRIVATE -msse2 -mfpmath=sse)
  endif()
endfunction()
