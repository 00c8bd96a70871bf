# The independent reference of the tests and fuzzers: every double step in binary128 (libquadmath),
# and a correctly rounded sine and cosine. Those come from MPFR where it is found, from
# libquadmath's binary128 functions rounded once to double where it is not (the cross builds), and
# from the C library when the library itself is built to use the C library's.
if(NOT TARGET ormgradient23_reference)
  add_library(ormgradient23_reference INTERFACE)
  target_link_libraries(ormgradient23_reference INTERFACE quadmath)
  find_package(MPFR QUIET)
  if(ORMGRADIENT23_SYSTEM_TRIG)
    set(ORMGRADIENT23_REFERENCE_TRIG SYSTEM)
  elseif(MPFR_FOUND)
    set(ORMGRADIENT23_REFERENCE_TRIG MPFR)
    target_link_libraries(ormgradient23_reference INTERFACE MPFR::MPFR)
  else()
    set(ORMGRADIENT23_REFERENCE_TRIG QUAD)
  endif()
  target_compile_definitions(ormgradient23_reference
    INTERFACE ORMGRADIENT23_REFERENCE_TRIG_${ORMGRADIENT23_REFERENCE_TRIG}=1)
  # Kept on the target, so that every directory that includes this file, the tests' and the
  # fuzzers', reads the same choice.
  set_target_properties(ormgradient23_reference
    PROPERTIES ORMGRADIENT23_REFERENCE_TRIG ${ORMGRADIENT23_REFERENCE_TRIG})
  message(STATUS "The tests' reference sine and cosine: ${ORMGRADIENT23_REFERENCE_TRIG}")
endif()
get_target_property(ORMGRADIENT23_REFERENCE_TRIG ormgradient23_reference
  ORMGRADIENT23_REFERENCE_TRIG)
