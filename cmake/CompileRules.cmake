# The rules every target of the project follows, applied by one function so that none can miss one:
# the language standard, the warnings, and every floating-point operation rounded once in its own
# precision.
#
# A host's CMAKE_CXX_FLAGS come first on the command line, so the floating-point options override
# them: no contraction into fused multiply-add (which -march=x86-64-v3 would otherwise allow), no
# fast-math, and SSE2 instead of x87 on 32-bit x86. WebAssembly, which Emscripten calls x86, has
# only IEEE single and double arithmetic and needs no such flag: the check below asks the
# compiler, which does not define __i386__ for it.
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

# ormgradient23_compile_rules(<target> [EXPORTS_ONLY] [LIBM_AT_RUN_TIME] [STANDARD <n>]
#                             [WARNINGS_AS_ERRORS])
# C++17 without extensions, warnings on (with GCC and Clang), and the strict floating point above,
# for every target:
#   EXPORTS_ONLY        only what the code marks for export is visible: code of a shared library
#                       or module
#   LIBM_AT_RUN_TIME    calls of the C library stay calls, never folded by the compiler: code that
#                       holds results to the C library's sine and cosine or computes a reference
#                       with them
#   STANDARD <n>        C++<n> instead of C++17
#   WARNINGS_AS_ERRORS  a warning fails the build
function(ormgradient23_compile_rules target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "EXPORTS_ONLY;LIBM_AT_RUN_TIME;WARNINGS_AS_ERRORS"
                        "STANDARD" "")
  if(NOT arg_STANDARD)
    set(arg_STANDARD 17)
  endif()
  set_target_properties(${target} PROPERTIES
    CXX_STANDARD ${arg_STANDARD}
    CXX_STANDARD_REQUIRED ON
    CXX_EXTENSIONS OFF)
  if(arg_EXPORTS_ONLY)
    set_target_properties(${target} PROPERTIES
      CXX_VISIBILITY_PRESET hidden
      VISIBILITY_INLINES_HIDDEN ON)
  endif()
  if(MSVC)
    target_compile_options(${target} PRIVATE /fp:precise)
    if(CMAKE_SIZEOF_VOID_P EQUAL 4)
      target_compile_options(${target} PRIVATE /arch:SSE2)
    endif()
    return()
  endif()
  # -fno-fast-math first: with clang it resets contraction, which the next flag turns off.
  target_compile_options(${target} PRIVATE -Wall -Wextra -pedantic -fno-fast-math
                                           -ffp-contract=off)
  if(ORMGRADIENT23_X86_32)
    target_compile_options(${target} PRIVATE -msse2 -mfpmath=sse)
  endif()
  if(arg_LIBM_AT_RUN_TIME)
    target_compile_options(${target} PRIVATE -fno-builtin)
  endif()
  if(arg_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
