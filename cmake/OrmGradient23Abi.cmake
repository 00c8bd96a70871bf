# The ABI that releases keep: each shipped library's exports with their types, as libabigail's
# abidw reads them from its debug information, committed as abi/lib<name>.so.<version>.abi. The
# suite holds each built library against its baseline with abidiff (tests/interface); after a
# deliberate change (an export added; one changed or removed also takes a new SONAME), the target
# abi-baseline writes the baselines anew, and leaves alone those that abidiff finds unchanged, so
# that an unchanged tree's baselines keep their bytes. -g changes no instruction: the libraries are
# the same code, and the packages carry them stripped.
if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux" OR NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  return()
endif()
ormgradient23_shipped(library)
foreach(target IN LISTS library)
  # The library's own code and the objects it takes in.
  get_target_property(sources ${target} SOURCES)
  string(REGEX MATCHALL "\\$<TARGET_OBJECTS:[^>]+>" objects "${sources}")
  list(TRANSFORM objects REPLACE "\\$<TARGET_OBJECTS:([^>]+)>" "\\1")
  foreach(code ${target} ${objects})
    target_compile_options(${code} PRIVATE -g)
  endforeach()
  set_target_properties(${target} PROPERTIES ORMGRADIENT23_ABI_BASELINE
    ${PROJECT_SOURCE_DIR}/abi/lib${target}.so.${PROJECT_VERSION_MAJOR}.abi)
endforeach()

find_program(ORMGRADIENT23_ABIDW abidw)
find_program(ORMGRADIENT23_ABIDIFF abidiff)
if(ORMGRADIENT23_ABIDW AND ORMGRADIENT23_ABIDIFF)
  set(commands "")
  foreach(target IN LISTS library)
    get_target_property(baseline ${target} ORMGRADIENT23_ABI_BASELINE)
    list(APPEND commands COMMAND ${CMAKE_COMMAND} -DABIDW=${ORMGRADIENT23_ABIDW}
      -DABIDIFF=${ORMGRADIENT23_ABIDIFF} -DHEADERS=${PROJECT_SOURCE_DIR}/include
      -DLIBRARY=$<TARGET_FILE:${target}> -DBASELINE=${baseline}
      -P ${PROJECT_SOURCE_DIR}/cmake/scripts/write_abi_baseline.cmake)
  endforeach()
  add_custom_target(abi-baseline ${commands}
    DEPENDS ${library}
    COMMENT "Writing the ABI baselines in ${PROJECT_SOURCE_DIR}/abi")
endif()
