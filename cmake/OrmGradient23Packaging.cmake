# Packages made by CPack from the install components. On Linux: the Debian packages
# (OrmGradient23Debian.cmake), cpack -G DEB in the build tree; on Windows, the SDK's ZIP
# (OrmGradient23WindowsPackage.cmake), cpack -G ZIP. The target release gathers every artefact
# (cmake/Release.cmake).
if(WIN32)
  include(OrmGradient23WindowsPackage)
  return()
endif()

set(CPACK_PACKAGE_NAME ormgradient23)
set(CPACK_PACKAGE_VENDOR "OrmGradient23")
set(ORMGRADIENT23_PACKAGE_MAINTAINER "OrmGradient23 developers <developers@ormgradient23.org>"
  CACHE STRING "Maintainer named in the packages and their changelogs: a name and a mail address")
set(CPACK_PACKAGE_CONTACT "${ORMGRADIENT23_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})

if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  include(OrmGradient23Debian)
endif()

include(CPack)

if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND PROJECT_IS_TOP_LEVEL)
  add_custom_target(release
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DBUILD_DIR=${PROJECT_BINARY_DIR}
            -DRELEASE_DIR=${PROJECT_BINARY_DIR}/release -DNAME=${PROJECT_NAME}
            -DVERSION=${PROJECT_VERSION} -P ${PROJECT_SOURCE_DIR}/cmake/Release.cmake
    COMMENT "Making the release in ${PROJECT_BINARY_DIR}/release"
    USES_TERMINAL)
endif()
