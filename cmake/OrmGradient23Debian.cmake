# The Debian packages: libormgradient23-1, the library; libormgradient23batch1, the batch library,
# where it is built; libormgradient23-dev, headers, CMake package and pkg-config files;
# ormgradient, the tool and its manual page. They take Debian's layout, with the libraries, their
# CMake package and their .pc files in the multiarch directory /usr/lib/<triplet>, while a plain
# install keeps the build's own: so the packages are made from components of their own
# (DebRuntime, DebBatchRuntime, DebDevelopment, DebTool) that a plain install leaves out. Each
# package carries its copyright file and changelog, written from LICENSE and CHANGELOG.md by
# scripts/package_docs.py when it is made; dpkg-deb then rebuilds each
# (scripts/rebuild_with_dpkg_deb.cmake), and gives each library's package its symbols file.
if(CMAKE_LIBRARY_ARCHITECTURE)
  set(deb_libdir lib/${CMAKE_LIBRARY_ARCHITECTURE})
else()
  set(deb_libdir ${CMAKE_INSTALL_LIBDIR})
endif()
# A library's package is named after the library and its SONAME's version, as Debian names them,
# with a hyphen between the two where the name ends in a digit; the tests take the names from
# here. Each has its symbols file, each export with the version that brought it, for this package
# and SONAME, made from its template in debian/.
set(ORMGRADIENT23_DEB_RUNTIME_PACKAGE libormgradient23-${PROJECT_VERSION_MAJOR})
set(deb_runtime ${ORMGRADIENT23_DEB_RUNTIME_PACKAGE})
set(ORMGRADIENT23_DEB_SYMBOLS ${PROJECT_BINARY_DIR}/debian/${deb_runtime}.symbols)
configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/runtime.symbols.in ${ORMGRADIENT23_DEB_SYMBOLS}
  @ONLY)
set(CPACK_ORMGRADIENT23_LIBRARY_PACKAGES ${deb_runtime})
set(CPACK_ORMGRADIENT23_SYMBOLS_${deb_runtime} ${ORMGRADIENT23_DEB_SYMBOLS})
if(TARGET OrmGradient23Batch)
  set(ORMGRADIENT23_DEB_BATCH_RUNTIME_PACKAGE libormgradient23batch${PROJECT_VERSION_MAJOR})
  set(deb_batch_runtime ${ORMGRADIENT23_DEB_BATCH_RUNTIME_PACKAGE})
  set(ORMGRADIENT23_DEB_BATCH_SYMBOLS ${PROJECT_BINARY_DIR}/debian/${deb_batch_runtime}.symbols)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/batch_runtime.symbols.in
    ${ORMGRADIENT23_DEB_BATCH_SYMBOLS} @ONLY)
  list(APPEND CPACK_ORMGRADIENT23_LIBRARY_PACKAGES ${deb_batch_runtime})
  set(CPACK_ORMGRADIENT23_SYMBOLS_${deb_batch_runtime} ${ORMGRADIENT23_DEB_BATCH_SYMBOLS})
endif()

ormgradient23_install_library(LIBDIR ${deb_libdir}
  EXPORT OrmGradient23DebianTargets RUNTIME DebRuntime BATCH_RUNTIME DebBatchRuntime
  DEVELOPMENT DebDevelopment EXCLUDE_FROM_ALL)
set(deb_packages DebRuntime ${deb_runtime} DebDevelopment libormgradient23-dev)
# Both libraries' packages, which the development package and the tool depend on.
set(deb_library_depends "${deb_runtime} (= ${PROJECT_VERSION})")
if(TARGET OrmGradient23Batch)
  # The library is in the loader's own path, as OrmGradient23 beside it.
  install(CODE "file(RPATH_REMOVE FILE \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${deb_libdir}/$<TARGET_FILE_NAME:OrmGradient23Batch>\")"
    COMPONENT DebBatchRuntime EXCLUDE_FROM_ALL)
  list(APPEND deb_packages DebBatchRuntime ${deb_batch_runtime})
  string(APPEND deb_library_depends ", ${deb_batch_runtime} (= ${PROJECT_VERSION})")
endif()
if(ORMGRADIENT23_BUILD_TOOLS)
  get_target_property(manual_page ormgradient ORMGRADIENT_MANUAL_PAGE)
  install(TARGETS ormgradient RUNTIME DESTINATION bin COMPONENT DebTool EXCLUDE_FROM_ALL)
  # The library is in the loader's own path; a search path of the tool's could only find another.
  install(CODE "file(RPATH_REMOVE FILE \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/ormgradient\")"
    COMPONENT DebTool EXCLUDE_FROM_ALL)
  install(FILES ${manual_page} DESTINATION share/man/man1 COMPONENT DebTool EXCLUDE_FROM_ALL)
  list(APPEND deb_packages DebTool ormgradient)
endif()

if(TARGET ormgradient23_python)
  # Debian's layout for Python 3 modules; the library is in the loader's own path.
  ormgradient23_install_python(lib/python3/dist-packages DebPython EXCLUDE_FROM_ALL)
  install(CODE "file(RPATH_REMOVE FILE \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/lib/python3/dist-packages/ormgradient23/$<TARGET_FILE_NAME:ormgradient23_python>\")"
    COMPONENT DebPython EXCLUDE_FROM_ALL)
  list(APPEND deb_packages DebPython python3-ormgradient23)
endif()

# gimp-plugin-ormgradient23, Debian's name form for GIMP plug-ins: the plug-in in GIMP's plug-in
# directory, in a folder of its own, finding the libraries in the loader's own path. Its
# dependencies are what dpkg-shlibdeps finds it links, the libraries' packages and GIMP itself.
if(TARGET ormgradient23_gimp)
  install(TARGETS ormgradient23_gimp RUNTIME DESTINATION ${ORMGRADIENT23_GIMP_PLUGIN_DIR}
    COMPONENT DebGimp EXCLUDE_FROM_ALL)
  install(CODE "file(RPATH_REMOVE FILE \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${ORMGRADIENT23_GIMP_PLUGIN_DIR}/$<TARGET_FILE_NAME:ormgradient23_gimp>\")"
    COMPONENT DebGimp EXCLUDE_FROM_ALL)
  list(APPEND deb_packages DebGimp gimp-plugin-ormgradient23)
  list(APPEND CPACK_COMPONENTS_ALL DebGimp)
  set(CPACK_DEBIAN_DEBGIMP_PACKAGE_SECTION graphics)
  set(CPACK_DEBIAN_DEBGIMP_PACKAGE_DEPENDS "${deb_library_depends}, gimp")
  set(CPACK_DEBIAN_DEBGIMP_DESCRIPTION "GIMP plug-in rendering the OrmGradient23 gradient profiles
The procedure plug-in-ormgradient23, under Filters > Render in GIMP 2.10, fills
a layer with one of the eighteen gradient profiles of the OrmGradient23
library over a window of the plane, in grey or through colour stops, with
the same pixels as the ormgradient tool renders, at 8 and 16 bits.")
endif()

find_package(Python3 COMPONENTS Interpreter REQUIRED)
while(deb_packages)
  list(POP_FRONT deb_packages component package)
  install(CODE "
    execute_process(
      COMMAND [[${Python3_EXECUTABLE}]] [[${PROJECT_SOURCE_DIR}/cmake/scripts/package_docs.py]]
              --license [[${PROJECT_SOURCE_DIR}/LICENSE]]
              --changelog [[${PROJECT_SOURCE_DIR}/CHANGELOG.md]] --name [[${PROJECT_NAME}]]
              --version [[${PROJECT_VERSION}]] --source [[${CPACK_PACKAGE_NAME}]]
              --maintainer [[${ORMGRADIENT23_PACKAGE_MAINTAINER}]]
              --output-dir \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/doc/${package}\"
      COMMAND_ERROR_IS_FATAL ANY)
  " COMPONENT ${component} EXCLUDE_FROM_ALL)
  string(TOUPPER ${component} component)
  set(CPACK_DEBIAN_${component}_PACKAGE_NAME ${package})
endwhile()

set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
list(APPEND CPACK_COMPONENTS_ALL DebRuntime DebDevelopment)
if(TARGET OrmGradient23Batch)
  list(APPEND CPACK_COMPONENTS_ALL DebBatchRuntime)
endif()
if(ORMGRADIENT23_BUILD_TOOLS)
  list(APPEND CPACK_COMPONENTS_ALL DebTool)
endif()
if(TARGET ormgradient23_python)
  list(APPEND CPACK_COMPONENTS_ALL DebPython)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
if(CMAKE_CROSSCOMPILING)
  # CPack would name the host's architecture; a cross build's packages are the target's.
  execute_process(COMMAND dpkg-architecture -t ${CMAKE_LIBRARY_ARCHITECTURE} -q DEB_HOST_ARCH
    OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE OUTPUT_STRIP_TRAILING_WHITESPACE
    ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
endif()
set(CPACK_DEBIAN_PACKAGE_SOURCE ${CPACK_PACKAGE_NAME})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The tool links the libraries of this build, which no installed package provides yet.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR})
if(TARGET OrmGradient23Batch)
  get_target_property(batch_dir OrmGradient23Batch BINARY_DIR)
  list(APPEND CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${batch_dir})
endif()
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
# Each package's description starts with its own synopsis; CPack would put this one before all.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")

set(CPACK_DEBIAN_DEBRUNTIME_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_DEBRUNTIME_PACKAGE_MULTIARCH same)
set(CPACK_DEBIAN_DEBRUNTIME_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/cmake/debian/triggers)
list(APPEND CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/scripts/rebuild_with_dpkg_deb.cmake)
set(CPACK_DEBIAN_DEBRUNTIME_DESCRIPTION "${PROJECT_DESCRIPTION} - shared library
Eighteen gradient profile functions, double f(float x, float y), in nine named
pairs, and a lookup that resolves a gradient name or a leading part of it.
Every step rounds once in its stated precision, so results are the same bits
whatever the compiler flags.")

set(CPACK_DEBIAN_DEBBATCHRUNTIME_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_DEBBATCHRUNTIME_PACKAGE_MULTIARCH same)
set(CPACK_DEBIAN_DEBBATCHRUNTIME_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/cmake/debian/triggers)
# Its values are the bits of the profiles of the library built beside it.
set(CPACK_DEBIAN_DEBBATCHRUNTIME_PACKAGE_DEPENDS "${deb_runtime} (= ${PROJECT_VERSION})")
set(CPACK_DEBIAN_DEBBATCHRUNTIME_DESCRIPTION "${PROJECT_DESCRIPTION} - batch shared library
The gradient profiles of OrmGradient23 over whole arrays of points and whole
grids, through a C interface, with the vector instructions of the CPU it runs
on, chosen when called. Every value is the bits of the profile's own function.")

set(CPACK_DEBIAN_DEBDEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEBDEVELOPMENT_PACKAGE_MULTIARCH same)
set(CPACK_DEBIAN_DEBDEVELOPMENT_PACKAGE_DEPENDS "${deb_library_depends}")
if(TARGET OrmGradient23Batch)
  set(CPACK_DEBIAN_DEBDEVELOPMENT_DESCRIPTION "${PROJECT_DESCRIPTION} - development files
The headers gradient_profiles.h and ormgradient23_batch.h, the CMake package
(find_package(OrmGradient23 COMPONENTS Batch), targets
OrmGradient23::OrmGradient23 and OrmGradient23::Batch) and the pkg-config files
OrmGradient23.pc and OrmGradient23Batch.pc for building programs against the
OrmGradient23 library and its batch library.")
else()
  set(CPACK_DEBIAN_DEBDEVELOPMENT_DESCRIPTION "${PROJECT_DESCRIPTION} - development files
The header gradient_profiles.h, the CMake package (find_package(OrmGradient23),
target OrmGradient23::OrmGradient23) and the pkg-config file OrmGradient23.pc
for building programs against the OrmGradient23 library.")
endif()

set(CPACK_DEBIAN_DEBTOOL_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_DEBTOOL_PACKAGE_DEPENDS "${deb_library_depends}")
set(CPACK_DEBIAN_DEBTOOL_DESCRIPTION "command-line tool to evaluate and render gradient profiles
ormgradient lists the gradients of the OrmGradient23 library, prints their
values at given points or at points read from standard input, and renders
one gradient, or a sheet of all eighteen profiles, as a greyscale PNG.")

if(TARGET ormgradient23_python)
  # What dh_python3 and dh_numpy3 would add: the interpreter's version that the module was built
  # for, and NumPy's C interface (ABI and the oldest version of its API level, from Debian's
  # /usr/share/numpy3/versions), whose table the module's NumPy calls go through.
  set(python_depends "python3 (>= ${Python3_VERSION_MAJOR}.${Python3_VERSION_MINOR}~)")
  math(EXPR next_minor "${Python3_VERSION_MINOR} + 1")
  string(APPEND python_depends ", python3 (<< ${Python3_VERSION_MAJOR}.${next_minor})")
  set(numpy_versions /usr/share/numpy3/versions)
  if(EXISTS ${numpy_versions})
    file(STRINGS ${numpy_versions} numpy_abi REGEX "^abi ")
    file(STRINGS ${numpy_versions} numpy_api_min REGEX "^api-min-version ")
    string(REGEX REPLACE "^abi " "" numpy_abi "${numpy_abi}")
    string(REGEX REPLACE "^api-min-version " "" numpy_api_min "${numpy_api_min}")
    string(APPEND python_depends
      ", python3-numpy (>= ${numpy_api_min}), python3-numpy-abi${numpy_abi}")
  else()
    string(APPEND python_depends ", python3-numpy")
  endif()
  set(CPACK_DEBIAN_DEBPYTHON_PACKAGE_SECTION python)
  set(CPACK_DEBIAN_DEBPYTHON_PACKAGE_DEPENDS
    "${deb_runtime} (= ${PROJECT_VERSION}), ${python_depends}")
  set(CPACK_DEBIAN_DEBPYTHON_DESCRIPTION "Python 3 module for the OrmGradient23 gradient profiles
The module ormgradient23 evaluates the eighteen profiles of the OrmGradient23
library on NumPy arrays, the same bits as the library, renders pictures at the
ormgradient tool's sample positions and turns them into its grey levels and
colours. It works block by block on Dask arrays.")
endif()
