# The DLL as Windows hosts take it: OrmGradient23.dll with a version resource, exporting each
# function of the export list under its MinGW name and under the decorated name that the
# platform's own compiler gives it; libOrmGradient23.dll.a for MinGW hosts and OrmGradient23.lib
# for hosts built with the platform's compiler, both made from the export list.
include(OrmGradient23Exports)

# ormgradient23_msvc_import_library(<target> <dll name> <def>): the import library <dll name>.lib
# of the DLL <dll name>.dll, made by llvm-dlltool from <def> in the build tree's top, installed in
# component Development, and made by <target>.
function(ormgradient23_msvc_import_library target dll def)
  set(library ${PROJECT_BINARY_DIR}/${dll}.lib)
  add_custom_command(OUTPUT ${library}
    COMMAND ${ORMGRADIENT23_LLVM_DLLTOOL} -m ${ORMGRADIENT23_DLLTOOL_MACHINE} -D ${dll}.dll
            -d ${def} -l ${library}
    DEPENDS ${def}
    COMMENT "Making the import library ${dll}.lib"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${library})
  install(FILES ${library} DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development)
endfunction()

# Programs find the DLL beside them.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set_target_properties(OrmGradient23 PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin
  PREFIX "")

# The version resource: what the DLL's properties show.
enable_language(RC)
set(ORMGRADIENT23_RC_VERSION "")
foreach(part MAJOR MINOR PATCH TWEAK)
  if("${PROJECT_VERSION_${part}}" STREQUAL "")
    list(APPEND ORMGRADIENT23_RC_VERSION 0)
  else()
    list(APPEND ORMGRADIENT23_RC_VERSION ${PROJECT_VERSION_${part}})
  endif()
endforeach()
string(REPLACE ";" "," ORMGRADIENT23_RC_VERSION "${ORMGRADIENT23_RC_VERSION}")
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE ORMGRADIENT23_COPYRIGHT REGEX "^Copyright" LIMIT_COUNT 1)
# ormgradient23_version_resource(<target> <description>): the version resource of the DLL
# <target>.dll, the project's version and copyright with its own name and description.
function(ormgradient23_version_resource target description)
  set(ORMGRADIENT23_RC_NAME ${target})
  set(ORMGRADIENT23_RC_DESCRIPTION "${description}")
  configure_file(${PROJECT_SOURCE_DIR}/src/OrmGradient23.rc.in ${PROJECT_BINARY_DIR}/${target}.rc
    @ONLY)
  target_sources(${target} PRIVATE ${PROJECT_BINARY_DIR}/${target}.rc)
endfunction()
ormgradient23_version_resource(OrmGradient23 "${PROJECT_DESCRIPTION}")

if(MINGW)
  set(export_list ${PROJECT_SOURCE_DIR}/src/OrmGradient23.exports)
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${export_list})
  ormgradient23_windows_names(${CMAKE_SIZEOF_VOID_P})
  ormgradient23_exports(${export_list} ${ORMGRADIENT23_MSVC_ABI} msvc_names)
  ormgradient23_exports(${export_list} itanium itanium_names)

  # The DLL's own .def: each decorated name is an alias of the function's MinGW name, which the
  # MinGW import library links. Nothing else is exported.
  set(dll_def "LIBRARY OrmGradient23.dll\nEXPORTS\n")
  set(msvc_def "${dll_def}")
  foreach(msvc itanium IN ZIP_LISTS msvc_names itanium_names)
    string(APPEND dll_def "    \"${msvc}\" = ${itanium}\n")
    string(APPEND msvc_def "    ${msvc}\n")
  endforeach()
  foreach(itanium IN LISTS itanium_names)
    string(APPEND dll_def "    ${itanium}\n")
  endforeach()
  file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/OrmGradient23.def CONTENT "${dll_def}")
  file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/OrmGradient23.msvc.def CONTENT "${msvc_def}")
  target_sources(OrmGradient23 PRIVATE ${PROJECT_BINARY_DIR}/OrmGradient23.def)

  # The import library in the format of the platform's own tools, as its lib.exe makes one from
  # the same .def; binutils' dlltool writes objects that a linker with /safeseh refuses.
  find_program(ORMGRADIENT23_LLVM_DLLTOOL NAMES llvm-dlltool llvm-dlltool-16 llvm-dlltool-15
                                                llvm-dlltool-14
    DOC "llvm-dlltool, which makes OrmGradient23.lib for the platform's own linker")
  if(ORMGRADIENT23_LLVM_DLLTOOL)
    ormgradient23_msvc_import_library(msvc_import_library OrmGradient23
                                      ${PROJECT_BINARY_DIR}/OrmGradient23.msvc.def)
  else()
    message(STATUS "llvm-dlltool not found: OrmGradient23.lib, the import library for the "
                   "platform's own linker, is left out")
  endif()
endif()
