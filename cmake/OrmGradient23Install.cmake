# Install rules, the CMake package and the pkg-config files, in three components: Runtime (the
# versioned shared libraries), Development (headers, namelinks, CMake and pkg-config files) and
# Documentation (licence, README and changelog). The batch library, where it is built, comes with
# the library: the target OrmGradient23::Batch of the same CMake package (its component Batch),
# and OrmGradient23Batch.pc.
include(CMakePackageConfigHelpers)

# Installs the library and what a consumer needs to build against it, with the library, its CMake
# package and its pkg-config files in LIBDIR: the shared library in component RUNTIME, the batch
# library in component BATCH_RUNTIME (RUNTIME if not given), the rest in component DEVELOPMENT,
# the installed targets in export set EXPORT. EXCLUDE_FROM_ALL keeps a second layout, such as the
# Debian packages' multiarch one, out of a plain install.
function(ormgradient23_install_library)
  cmake_parse_arguments(PARSE_ARGV 0 arg "EXCLUDE_FROM_ALL"
                        "LIBDIR;EXPORT;RUNTIME;BATCH_RUNTIME;DEVELOPMENT" "")
  if(NOT arg_BATCH_RUNTIME)
    set(arg_BATCH_RUNTIME ${arg_RUNTIME})
  endif()
  set(exclude)
  if(arg_EXCLUDE_FROM_ALL)
    set(exclude EXCLUDE_FROM_ALL)
  endif()
  set(cmake_dir ${arg_LIBDIR}/cmake/OrmGradient23)
  set(staging ${PROJECT_BINARY_DIR}/install/${arg_EXPORT})

  install(TARGETS OrmGradient23 EXPORT ${arg_EXPORT}
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT ${arg_RUNTIME} ${exclude}
    LIBRARY DESTINATION ${arg_LIBDIR} COMPONENT ${arg_RUNTIME} ${exclude}
      NAMELINK_COMPONENT ${arg_DEVELOPMENT}
    ARCHIVE DESTINATION ${arg_LIBDIR} COMPONENT ${arg_DEVELOPMENT} ${exclude}
    INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
  install(FILES ${PROJECT_SOURCE_DIR}/include/gradient_profiles.h
                ${PROJECT_BINARY_DIR}/include/ormgradient23_export.h
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT ${arg_DEVELOPMENT} ${exclude})
  set(pc_files OrmGradient23)
  if(TARGET OrmGradient23Batch)
    install(TARGETS OrmGradient23Batch EXPORT ${arg_EXPORT}
      RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT ${arg_BATCH_RUNTIME} ${exclude}
      LIBRARY DESTINATION ${arg_LIBDIR} COMPONENT ${arg_BATCH_RUNTIME} ${exclude}
        NAMELINK_COMPONENT ${arg_DEVELOPMENT}
      ARCHIVE DESTINATION ${arg_LIBDIR} COMPONENT ${arg_DEVELOPMENT} ${exclude}
      INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
    install(FILES ${PROJECT_SOURCE_DIR}/include/ormgradient23_batch.h
                  ${PROJECT_BINARY_DIR}/include/ormgradient23_batch_export.h
      DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT ${arg_DEVELOPMENT} ${exclude})
    list(APPEND pc_files OrmGradient23Batch)
  endif()
  install(EXPORT ${arg_EXPORT}
    FILE OrmGradient23Targets.cmake
    NAMESPACE OrmGradient23::
    DESTINATION ${cmake_dir}
    COMPONENT ${arg_DEVELOPMENT} ${exclude})

  configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/OrmGradient23Config.cmake.in
    ${staging}/OrmGradient23Config.cmake
    INSTALL_DESTINATION ${cmake_dir})
  write_basic_package_version_file(${staging}/OrmGradient23ConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
  install(FILES ${staging}/OrmGradient23Config.cmake ${staging}/OrmGradient23ConfigVersion.cmake
    DESTINATION ${cmake_dir}
    COMPONENT ${arg_DEVELOPMENT} ${exclude})

  # The .pc file is written at install time, so that its paths name the prefix actually installed
  # to (cmake --install --prefix, or /usr for the Debian packages); absolute directories stay as
  # they are.
  set(pc_libdir "${arg_LIBDIR}")
  set(pc_includedir "${CMAKE_INSTALL_INCLUDEDIR}")
  foreach(var pc_libdir pc_includedir)
    if(NOT IS_ABSOLUTE "${${var}}")
      set(${var} "\${prefix}/${${var}}")
    endif()
  endforeach()
  set(pc_prefix "\"\${CMAKE_INSTALL_PREFIX}\"")
  if(WIN32)
    # The Windows ZIP is unpacked wherever its user likes: the file finds the prefix from its
    # place.
    set(pc_prefix "[[\${pcfiledir}/../..]]")
  endif()
  foreach(pc IN LISTS pc_files)
    install(CODE "
      set(PROJECT_DESCRIPTION [[${PROJECT_DESCRIPTION}]])
      set(PROJECT_VERSION [[${PROJECT_VERSION}]])
      set(ORMGRADIENT23_PC_PREFIX ${pc_prefix})
      set(ORMGRADIENT23_PC_LIBDIR [[${pc_libdir}]])
      set(ORMGRADIENT23_PC_INCLUDEDIR [[${pc_includedir}]])
      configure_file([[${PROJECT_SOURCE_DIR}/cmake/${pc}.pc.in]]
                     [[${staging}/${pc}.pc]] @ONLY)
    " COMPONENT ${arg_DEVELOPMENT} ${exclude})
    install(FILES ${staging}/${pc}.pc
      DESTINATION ${arg_LIBDIR}/pkgconfig
      COMPONENT ${arg_DEVELOPMENT} ${exclude})
  endforeach()
endfunction()

ormgradient23_install_library(LIBDIR ${CMAKE_INSTALL_LIBDIR}
  EXPORT OrmGradient23Targets RUNTIME Runtime DEVELOPMENT Development)

# The licence goes with every installed copy, beside the README: in the documentation directory,
# or at the top of the Windows SDK, as Windows packages keep them.
if(WIN32)
  set(ORMGRADIENT23_DOCUMENTATION_DIR .)
else()
  set(ORMGRADIENT23_DOCUMENTATION_DIR ${CMAKE_INSTALL_DOCDIR})
endif()
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/README.md
              ${PROJECT_SOURCE_DIR}/CHANGELOG.md
  DESTINATION ${ORMGRADIENT23_DOCUMENTATION_DIR}
  COMPONENT Documentation)
