# The Windows SDK, one ZIP (cpack -G ZIP in the build tree): OrmGradient23-VERSION-win32.zip, or
# -win64, with bin/OrmGradient23.dll, both import libraries and the CMake and pkg-config files in
# lib/, the header in include/, the licence and the README.
set(CPACK_PACKAGE_NAME OrmGradient23)
set(CPACK_PACKAGE_VENDOR "OrmGradient23")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
include(OrmGradient23WindowsNames)
ormgradient23_windows_names(${CMAKE_SIZEOF_VOID_P})
set(CPACK_SYSTEM_NAME ${ORMGRADIENT23_WINDOWS_SDK_SUFFIX})
# The name of the ZIP and of its folder; CPack's own variable is reused for the source package.
set(ORMGRADIENT23_WINDOWS_PACKAGE ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-${CPACK_SYSTEM_NAME})
set(CPACK_PACKAGE_FILE_NAME ${ORMGRADIENT23_WINDOWS_PACKAGE})
set(CPACK_GENERATOR ZIP)
# The library's components in one archive; the tool, where a cross build has it, stays out.
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL Runtime Development Documentation)
# Unpacked, it is one folder of the package's name.
set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)

include(CPack)
