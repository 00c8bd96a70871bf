# Debian packages, one per install component: the versioned library, the development files and
# the tool. cpack -G DEB in the build tree makes all three.
if(WIN32)
  include(OrmGradient23WindowsPackage)
  return()
endif()

set(CPACK_PACKAGE_NAME ormgradient23)
set(CPACK_PACKAGE_VENDOR "OrmGradient23")
set(CPACK_PACKAGE_CONTACT "OrmGradient23 developers <ormgradient23@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL Runtime Development)
if(ORMGRADIENT23_BUILD_TOOLS)
  list(APPEND CPACK_COMPONENTS_ALL Tool)
endif()

set(runtime_package libormgradient23-${PROJECT_VERSION_MAJOR})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The tool links the library of this build, which no installed package provides yet.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR})

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME ${runtime_package})
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION
    "${PROJECT_DESCRIPTION}\n The shared library of the eighteen gradient profiles and the lookup.")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libormgradient23-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "${runtime_package} (= ${PROJECT_VERSION})")
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION
    "${PROJECT_DESCRIPTION}\n Header, CMake package and pkg-config file for OrmGradient23.")

set(CPACK_DEBIAN_TOOL_PACKAGE_NAME ormgradient)
set(CPACK_DEBIAN_TOOL_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_TOOL_PACKAGE_DEPENDS "${runtime_package} (= ${PROJECT_VERSION})")
set(CPACK_DEBIAN_TOOL_DESCRIPTION
    "${PROJECT_DESCRIPTION}\n The ormgradient tool: lists, evaluates and renders the gradients.")

include(CPack)
