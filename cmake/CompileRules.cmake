# The rules every target follows, so that none can miss one: the library's code (the profiles,
# the registry, the sine and cosine, in whichever build compiles them) and the tests' code that
# computes a reference or calls the C library's trig.
include(StrictFloatingPoint)

# C++17 without extensions, only the exported functions visible, warnings on, and every
# floating-point operation rounded once.
function(ormgradient23_library_code target)
  target_compile_features(${target} PRIVATE cxx_std_17)
  set_target_properties(${target} PROPERTIES
    CXX_EXTENSIONS OFF
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -Wall -Wextra -pedantic)
  endif()
  ormgradient23_strict_floating_point(${target})
endfunction()

# The reference must round exactly as written, and the C library's sine and cosine must not be
# replaced by the compiler's own constant folding.
function(ormgradient23_test_code target)
  target_compile_features(${target} PRIVATE cxx_std_17)
  ormgradient23_strict_floating_point(${target})
  if(NOT MSVC)
    target_compile_options(${target} PRIVATE -fno-builtin)
  endif()
endfunction()
