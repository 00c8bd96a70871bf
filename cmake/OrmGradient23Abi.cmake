# The ABI that releases keep: the exports with their types, as libabigail's abidw reads them from
# the library's debug information, committed in abi/, for the library and for the batch library
# where it is built. The suite holds the built library against
# it with abidiff; after a deliberate change (an export added; one changed or removed also takes
# a new SONAME), the target abi-baseline writes the new one. -g changes no instruction: the library is the same code, and
# the packages carry it stripped.
if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux" OR NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  return()
endif()
target_compile_options(OrmGradient23 PRIVATE -g)
set(ORMGRADIENT23_ABI_BASELINE ${PROJECT_SOURCE_DIR}/abi/libOrmGradient23.so.${PROJECT_VERSION_MAJOR}.abi)
set(abi_libraries OrmGradient23 ${ORMGRADIENT23_ABI_BASELINE})
if(TARGET OrmGradient23Batch)
  target_compile_options(OrmGradient23BatchObjects PRIVATE -g)
  set(ORMGRADIENT23_BATCH_ABI_BASELINE
      ${PROJECT_SOURCE_DIR}/abi/libOrmGradient23Batch.so.${PROJECT_VERSION_MAJOR}.abi)
  list(APPEND abi_libraries OrmGradient23Batch ${ORMGRADIENT23_BATCH_ABI_BASELINE})
endif()
find_program(ORMGRADIENT23_ABIDW abidw)
if(ORMGRADIENT23_ABIDW)
  set(commands)
  set(libraries)
  while(abi_libraries)
    list(POP_FRONT abi_libraries library baseline)
    list(APPEND commands
      COMMAND ${ORMGRADIENT23_ABIDW} --no-corpus-path --no-comp-dir-path --no-show-locs
              --headers-dir ${PROJECT_SOURCE_DIR}/include --out-file ${baseline}
              $<TARGET_FILE:${library}>)
    list(APPEND libraries ${library})
  endwhile()
  add_custom_target(abi-baseline ${commands}
    DEPENDS ${libraries}
    COMMENT "Writing the ABI baselines in ${PROJECT_SOURCE_DIR}/abi")
endif()
