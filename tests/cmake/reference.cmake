# The independent reference of the tests and fuzzers: every double step in binary128, and a
# correctly rounded sine and cosine. Binary128 is __float128 with libquadmath where the compiler
# has it (x86, ppc64le), long double where that is binary128 (aarch64, s390x, riscv64, mips64el),
# and MPFR at the same 113 bits where there is neither (32-bit ARM). The sine and cosine come from
# MPFR where it is found, from the binary128 functions rounded once to double where it is not, and
# from the C library when the library itself is built to use the C library's.
if(NOT TARGET ormgradient23_reference)
  include(CheckCXXSourceCompiles)
  include(${CMAKE_CURRENT_LIST_DIR}/test_headers.cmake)
  add_library(ormgradient23_reference INTERFACE)
  target_link_libraries(ormgradient23_reference INTERFACE OrmGradient23TestHeaders)
  find_package(MPFR QUIET)

  set(CMAKE_REQUIRED_LIBRARIES quadmath)
  check_cxx_source_compiles([[
    extern "C" __float128 sqrtq(__float128);
    int main(int argc, char**) { return sqrtq(argc) > 1; }
  ]] ORMGRADIENT23_HAVE_QUADMATH)
  unset(CMAKE_REQUIRED_LIBRARIES)
  if(NOT ORMGRADIENT23_HAVE_QUADMATH)
    check_cxx_source_compiles([[
      #include <cfloat>
      static_assert(LDBL_MANT_DIG == 113, "long double is not binary128");
      int main() {}
    ]] ORMGRADIENT23_LONG_DOUBLE_IS_BINARY128)
  endif()
  if(ORMGRADIENT23_HAVE_QUADMATH)
    set(steps QUADMATH)
    target_link_libraries(ormgradient23_reference INTERFACE quadmath)
  elseif(ORMGRADIENT23_LONG_DOUBLE_IS_BINARY128)
    set(steps LONG_DOUBLE)
  elseif(MPFR_FOUND)
    set(steps MPFR)
  else()
    message(FATAL_ERROR "The tests' reference needs binary128 (libquadmath, or a long double of "
                        "113 bits) or MPFR; this target has none of them")
  endif()

  if(ORMGRADIENT23_SYSTEM_TRIG)
    set(ORMGRADIENT23_REFERENCE_TRIG SYSTEM)
  elseif(MPFR_FOUND)
    set(ORMGRADIENT23_REFERENCE_TRIG MPFR)
  else()
    set(ORMGRADIENT23_REFERENCE_TRIG QUAD)
  endif()
  if(MPFR_FOUND)
    target_link_libraries(ormgradient23_reference INTERFACE MPFR::MPFR)
  endif()
  target_compile_definitions(ormgradient23_reference
    INTERFACE ORMGRADIENT23_REFERENCE_STEPS_${steps}=1
              ORMGRADIENT23_REFERENCE_TRIG_${ORMGRADIENT23_REFERENCE_TRIG}=1)
  # Kept on the target, so that every directory that includes this file, the tests' and the
  # fuzzers', reads the same choice.
  set_target_properties(ormgradient23_reference
    PROPERTIES ORMGRADIENT23_REFERENCE_TRIG ${ORMGRADIENT23_REFERENCE_TRIG})
  message(STATUS "The tests' reference: double steps in ${steps}, sine and cosine "
                 "${ORMGRADIENT23_REFERENCE_TRIG}")
endif()
get_target_property(ORMGRADIENT23_REFERENCE_TRIG ormgradient23_reference
  ORMGRADIENT23_REFERENCE_TRIG)
