# Install rules for what the project declared it ships (OrmGradient23Artefacts.cmake), in
# components: Runtime (the versioned shared libraries), Development (headers, namelinks, the CMake
# package and the pkg-config files), Documentation (licence, README and changelog), and each
# program's or module's own (Tool, Python, ...), which brings the shared libraries it links, so
# that it works installed alone. The CMake package OrmGradient23 has a target for each library,
# OrmGradient23::<name>, and a component for each library declared with one.
include(CMakePackageConfigHelpers)

# Installs the shared libraries and what a consumer needs to build against them, with the
# libraries, their CMake package and their pkg-config files in LIBDIR: the libraries in component
# RUNTIME, or each in component <RUNTIME_PREFIX><target>, the rest in component DEVELOPMENT, the
# installed targets in export set EXPORT. EXCLUDE_FROM_ALL keeps a second layout, such as the
# Debian packages' multiarch one, out of a plain install.
function(ormgradient23_install_libraries)
  cmake_parse_arguments(PARSE_ARGV 0 arg "EXCLUDE_FROM_ALL"
                        "LIBDIR;EXPORT;RUNTIME;RUNTIME_PREFIX;DEVELOPMENT" "")
  set(exclude)
  if(arg_EXCLUDE_FROM_ALL)
    set(exclude EXCLUDE_FROM_ALL)
  endif()
  set(cmake_dir ${arg_LIBDIR}/cmake/OrmGradient23)
  set(staging ${PROJECT_BINARY_DIR}/install/${arg_EXPORT})

  # The .pc files are written at install time, so that their paths name the prefix actually
  # installed to (cmake --install --prefix, or /usr for the Debian packages); absolute
  # directories stay as they are.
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

  ormgradient23_shipped(library)
  foreach(target IN LISTS library)
    get_target_property(headers ${target} ORMGRADIENT23_HEADERS)
    get_target_property(description ${target} ORMGRADIENT23_DESCRIPTION)
    set(runtime ${arg_RUNTIME})
    if(arg_RUNTIME_PREFIX)
      set(runtime ${arg_RUNTIME_PREFIX}${target})
    endif()
    install(TARGETS ${target} EXPORT ${arg_EXPORT}
      RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT ${runtime} ${exclude}
      LIBRARY DESTINATION ${arg_LIBDIR} COMPONENT ${runtime} ${exclude}
        NAMELINK_COMPONENT ${arg_DEVELOPMENT}
      ARCHIVE DESTINATION ${arg_LIBDIR} COMPONENT ${arg_DEVELOPMENT} ${exclude}
      INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
    install(FILES ${headers}
      DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT ${arg_DEVELOPMENT} ${exclude})

    # Its .pc file: a library that links another of the project's requires it, privately.
    ormgradient23_shipped_libraries_of(${target} needs)
    set(requires "")
    foreach(needed IN LISTS needs)
      string(APPEND requires "Requires.private: ${needed} >= ${PROJECT_VERSION}\n")
    endforeach()
    install(CODE "
      set(PROJECT_VERSION [[${PROJECT_VERSION}]])
      set(ORMGRADIENT23_PC_PREFIX ${pc_prefix})
      set(ORMGRADIENT23_PC_LIBDIR [[${pc_libdir}]])
      set(ORMGRADIENT23_PC_INCLUDEDIR [[${pc_includedir}]])
      set(ORMGRADIENT23_PC_NAME [[${target}]])
      set(ORMGRADIENT23_PC_DESCRIPTION [[${description}]])
      set(ORMGRADIENT23_PC_REQUIRES [[${requires}]])
      configure_file([[${PROJECT_SOURCE_DIR}/cmake/OrmGradient23Library.pc.in]]
                     [[${staging}/${target}.pc]] @ONLY)
    " COMPONENT ${arg_DEVELOPMENT} ${exclude})
    install(FILES ${staging}/${target}.pc
      DESTINATION ${arg_LIBDIR}/pkgconfig COMPONENT ${arg_DEVELOPMENT} ${exclude})
  endforeach()

  install(EXPORT ${arg_EXPORT}
    FILE OrmGradient23Targets.cmake
    NAMESPACE OrmGradient23::
    DESTINATION ${cmake_dir}
    COMPONENT ${arg_DEVELOPMENT} ${exclude})
  # The package's components and the import libraries that MSVC-ABI hosts link.
  set(ORMGRADIENT23_PACKAGE_COMPONENTS "")
  set(ORMGRADIENT23_PACKAGE_TARGETS "")
  foreach(target IN LISTS library)
    get_target_property(component ${target} ORMGRADIENT23_COMPONENT)
    if(component)
      list(APPEND ORMGRADIENT23_PACKAGE_COMPONENTS ${component})
    endif()
    get_target_property(package_target ${target} ORMGRADIENT23_PACKAGE_TARGET)
    list(APPEND ORMGRADIENT23_PACKAGE_TARGETS ${package_target})
  endforeach()
  configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/OrmGradient23Config.cmake.in
    ${staging}/OrmGradient23Config.cmake
    INSTALL_DESTINATION ${cmake_dir})
  write_basic_package_version_file(${staging}/OrmGradient23ConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
  install(FILES ${staging}/OrmGradient23Config.cmake ${staging}/OrmGradient23ConfigVersion.cmake
    DESTINATION ${cmake_dir}
    COMPONENT ${arg_DEVELOPMENT} ${exclude})
endfunction()

ormgradient23_install_libraries(LIBDIR ${CMAKE_INSTALL_LIBDIR} EXPORT OrmGradient23Targets
  RUNTIME Runtime DEVELOPMENT Development)

# Each program and module in its own component, with the shared libraries it links.
ormgradient23_shipped(program)
ormgradient23_shipped(module)
foreach(target IN LISTS program module)
  get_target_property(component ${target} ORMGRADIENT23_INSTALL_COMPONENT)
  get_target_property(destination ${target} ORMGRADIENT23_DESTINATION)
  get_target_property(files ${target} ORMGRADIENT23_FILES)
  install(TARGETS ${target} DESTINATION ${destination} COMPONENT ${component})
  foreach(file IN LISTS files)
    string(REPLACE "|" ";" file "${file}")
    list(GET file 0 file_destination)
    list(GET file 2 path)
    install(FILES ${path} DESTINATION ${file_destination} COMPONENT ${component})
  endforeach()
  get_target_property(beside ${target} ORMGRADIENT23_LIBRARIES_BESIDE)
  ormgradient23_shipped_libraries_of(${target} needs)
  foreach(needed IN LISTS needs)
    if(beside)
      # One file under the name the module's loader asks for, stripped with the rest by
      # cmake --install --strip, which leaves files that install(FILES) puts as they are.
      set(copy ${CMAKE_SHARED_LIBRARY_PREFIX}${needed}${CMAKE_SHARED_LIBRARY_SUFFIX}.${PROJECT_VERSION_MAJOR})
      install(FILES $<TARGET_FILE:${needed}> DESTINATION ${destination} RENAME ${copy}
        COMPONENT ${component})
      if(CMAKE_STRIP)
        install(CODE "
          if(CMAKE_INSTALL_DO_STRIP)
            execute_process(COMMAND [[${CMAKE_STRIP}]]
              \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${destination}/${copy}\"
              COMMAND_ERROR_IS_FATAL ANY)
          endif()" COMPONENT ${component})
      endif()
    else()
      install(TARGETS ${needed}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT ${component}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT ${component} NAMELINK_SKIP)
    endif()
  endforeach()
endforeach()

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
