# Packages made by CPack from the install components. On Linux: the Debian packages
# (OrmGradient23Debian.cmake), cpack -G DEB in the build tree; on Windows, the SDK's ZIP
# (OrmGradient23WindowsPackage.cmake), cpack -G ZIP. The presets dist-linux, dist-windows-x86 and
# dist-windows-x64 define the builds that ship; the target release-artefacts makes each of them and
# gathers them with the source archive (scripts/make_release.cmake).
if(WIN32)
  include(OrmGradient23WindowsPackage)
  return()
endif()

set(CPACK_PACKAGE_NAME ormgradient23)
set(CPACK_PACKAGE_VENDOR "OrmGradient23")
set(CPACK_PACKAGE_CONTACT "${ORMGRADIENT23_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})

if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  include(OrmGradient23Debian)
endif()

include(CPack)

if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND PROJECT_IS_TOP_LEVEL)
  add_custom_target(release-artefacts
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
            -DOUTPUT_DIR=${PROJECT_BINARY_DIR}/artefacts -DWORK_DIR=${PROJECT_BINARY_DIR}/work
            -DNAME=${PROJECT_NAME} -DVERSION=${PROJECT_VERSION}
            -P ${PROJECT_SOURCE_DIR}/cmake/scripts/make_release.cmake
    COMMENT "Making the release's artefacts in ${PROJECT_BINARY_DIR}/artefacts"
    USES_TERMINAL)
endif()
