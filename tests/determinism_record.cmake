# The same digests on every platform: the profiles' values and, with the library's own trig, its
# sine and cosine on the hard cases, whose values trig_test holds to MPFR. With the C library's
# trig, the record of glibc's.
add_executable(determinism_record determinism_record.cpp)
target_link_libraries(determinism_record PRIVATE OrmGradient23::OrmGradient23)
ormgradient23_test_code(determinism_record)
if(ORMGRADIENT23_SYSTEM_TRIG)
  target_compile_definitions(determinism_record PRIVATE ORMGRADIENT23_SYSTEM_TRIG=1)
  set(digests determinism_digests_system_trig.txt)
else()
  target_link_libraries(determinism_record PRIVATE OrmGradient23Math)
  target_compile_definitions(determinism_record
    PRIVATE ORMGRADIENT23_TRIG_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data")
  set(digests determinism_digests.txt)
endif()
add_test(NAME determinism_record
  COMMAND determinism_record check ${CMAKE_CURRENT_SOURCE_DIR}/${digests})
