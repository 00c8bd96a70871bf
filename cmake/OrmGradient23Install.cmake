# Install rules, the CMake package and the pkg-config file, in two components: Runtime (the
# versioned shared library) and Development (header, namelink, CMake and pkg-config files).
include(CMakePackageConfigHelpers)

set(ORMGRADIENT23_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/OrmGradient23)

install(TARGETS OrmGradient23 EXPORT OrmGradient23Targets
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Runtime
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Runtime
    NAMELINK_COMPONENT Development
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES include/gradient_profiles.h ${PROJECT_BINARY_DIR}/include/ormgradient23_export.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT Development)
install(EXPORT OrmGradient23Targets
  NAMESPACE OrmGradient23::
  DESTINATION ${ORMGRADIENT23_CMAKE_DIR}
  COMPONENT Development)

configure_package_config_file(cmake/OrmGradient23Config.cmake.in
  ${PROJECT_BINARY_DIR}/OrmGradient23Config.cmake
  INSTALL_DESTINATION ${ORMGRADIENT23_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/OrmGradient23ConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/OrmGradient23Config.cmake
              ${PROJECT_BINARY_DIR}/OrmGradient23ConfigVersion.cmake
  DESTINATION ${ORMGRADIENT23_CMAKE_DIR}
  COMPONENT Development)

# The .pc file is written at install time, so that its paths name the prefix actually installed
# to (cmake --install --prefix, or /usr for the Debian packages); absolute directories stay as
# they are.
foreach(dir LIBDIR INCLUDEDIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${dir}}")
    set(pc_${dir} "${CMAKE_INSTALL_${dir}}")
  else()
    set(pc_${dir} "\${prefix}/${CMAKE_INSTALL_${dir}}")
  endif()
endforeach()
set(pc_prefix "\"\${CMAKE_INSTALL_PREFIX}\"")
if(WIN32)
  # The Windows ZIP is unpacked wherever its user likes: the file finds the prefix from its place.
  set(pc_prefix "[[\${pcfiledir}/../..]]")
endif()
install(CODE "
  set(PROJECT_DESCRIPTION [[${PROJECT_DESCRIPTION}]])
  set(PROJECT_VERSION [[${PROJECT_VERSION}]])
  set(ORMGRADIENT23_PC_PREFIX ${pc_prefix})
  set(ORMGRADIENT23_PC_LIBDIR [[${pc_LIBDIR}]])
  set(ORMGRADIENT23_PC_INCLUDEDIR [[${pc_INCLUDEDIR}]])
  configure_file([[${PROJECT_SOURCE_DIR}/cmake/OrmGradient23.pc.in]]
                 [[${PROJECT_BINARY_DIR}/pkgconfig/OrmGradient23.pc]] @ONLY)
" COMPONENT Development)
install(FILES ${PROJECT_BINARY_DIR}/pkgconfig/OrmGradient23.pc
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
  COMPONENT Development)
