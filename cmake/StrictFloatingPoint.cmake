# Every floating-point operation of the profiles rounds once, in its own precision. A host's
# CMAKE_CXX_FLAGS come first on the command line, so these options override them: no contraction
# into fused multiply-add (which -march=x86-64-v3 would otherwise allow), no fast-math, and SSE2
# instead of x87 on 32-bit x86. WebAssembly, which Emscripten calls x86, has only IEEE single and
# double arithmetic and needs no such flag: the check below asks the compiler, which does not
# define __i386__ for it.
include(CheckCXXSourceCompiles)
if(NOT MSVC AND CMAKE_SIZEOF_VOID_P EQUAL 4)
  check_cxx_source_compiles("#ifndef __i386__\n#error not 32-bit x86\n#endif\nint main() {}"
    ORMGRADIENT23_X86_32)
endif()
# Every Windows since 8 requires SSE2, so a 32-bit DLL may take it; Linux on i386 promises only
# the i686, so there the target's own flags must say that it has SSE2, or the build stops here
# rather than make a library that the target cannot run. Checked anew at each configure, as the
# flags may have changed.
if(ORMGRADIENT23_X86_32 AND NOT WIN32)
  unset(ORMGRADIENT23_X86_32_HAS_SSE2 CACHE)
  check_cxx_source_compiles("#ifndef __SSE2__\n#error no SSE2\n#endif\nint main() {}"
    ORMGRADIENT23_X86_32_HAS_SSE2)
  if(NOT ORMGRADIENT23_X86_32_HAS_SSE2)
    message(FATAL_ERROR
      "OrmGradient23 on 32-bit x86 needs SSE2: with the x87 unit, which evaluates in 80-bit "
      "registers, its results would have other bits. The flags of this build "
      "(CMAKE_CXX_FLAGS \"${CMAKE_CXX_FLAGS}\") give a target without SSE2. Configure for a "
      "Pentium 4 or later, with -DCMAKE_CXX_FLAGS=\"-msse2 -mfpmath=sse\", as the linux-i386 "
      "preset does.")
  endif()
endif()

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
  if(ORMGRADIENT23_X86_32)
    target_compile_options(${target} PRIVATE -msse2 -mfpmath=sse)
  endif()
endfunction()
