# The ABI that releases keep: the exports with their types, as libabigail's abidw reads them from
# the library's debug information, committed in abi/. The suite holds the built library against
# it with abidiff; after a deliberate change (an export added; one changed or removed also takes
# a new SONAME), the target abi-baseline writes the new one. -g changes no instruction: the library is the same code, and
# the packages carry it stripped.
if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux" OR NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  return()
endif()
target_compile_options(OrmGradient23 PRIVATE -g)
set(ORMGRADIENT23_ABI_BASELINE ${PROJECT_SOURCE_DIR}/abi/libOrmGradient23.so.${PROJECT_VERSION_MAJOR}.abi)
find_program(ORMGRADIENT23_ABIDW abidw)
if(ORMGRADIENT23_ABIDW)
  add_custom_target(abi-baseline
    COMMAND ${ORMGRADIENT23_ABIDW} --no-corpus-path --no-comp-dir-path --no-show-locs
            --headers-dir ${PROJECT_SOURCE_DIR}/include --out-file ${ORMGRADIENT23_ABI_BASELINE}
            $<TARGET_FILE:OrmGradient23>
    DEPENDS OrmGradient23
    COMMENT "Writing the ABI baseline ${ORMGRADIENT23_ABI_BASELINE}")
endif()
