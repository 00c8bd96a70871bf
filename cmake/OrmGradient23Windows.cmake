# The DLLs as Windows hosts take them (ormgradient23_windows_dll, called by each library's
# declaration): each with a version resource; a C++ library exporting each function of its export
# list under its MinGW name and under the decorated name that the platform's own compiler gives
# it, a C library its functions under their plain names; lib<name>.dll.a for MinGW hosts and
# <name>.lib for hosts built with the platform's compiler.
include(OrmGradient23Exports)

# Programs find the DLLs beside them.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

# The version resource: what a DLL's properties show.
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

if(MINGW)
  # The import libraries in the format of the platform's own tools, as its lib.exe makes one from
  # the same .def; binutils' dlltool writes objects that a linker with /safeseh refuses.
  find_program(ORMGRADIENT23_LLVM_DLLTOOL NAMES llvm-dlltool llvm-dlltool-16 llvm-dlltool-15
                                                llvm-dlltool-14
    DOC "llvm-dlltool, which makes the import libraries for the platform's own linker")
  if(NOT ORMGRADIENT23_LLVM_DLLTOOL)
    message(STATUS "llvm-dlltool not found: the import libraries for the platform's own linker "
                   "are left out")
  endif()
  ormgradient23_windows_names(${CMAKE_SIZEOF_VOID_P})
endif()

# ormgradient23_windows_dll(<target> <description> <export list> <C exports>): the DLL
# <target>.dll, its version resource saying <description>, and with MinGW its exports: those of a
# C++ library's export list (src/*.exports), or the C functions named, each with the import
# library <target>.lib for the platform's own compiler (the target msvc_import_library_<target>),
# installed in component Development.
function(ormgradient23_windows_dll target description export_list c_exports)
  set_target_properties(${target} PROPERTIES PREFIX "")
  set(ORMGRADIENT23_RC_NAME ${target})
  set(ORMGRADIENT23_RC_DESCRIPTION "${description}")
  configure_file(${PROJECT_SOURCE_DIR}/src/OrmGradient23.rc.in ${PROJECT_BINARY_DIR}/${target}.rc
    @ONLY)
  target_sources(${target} PRIVATE ${PROJECT_BINARY_DIR}/${target}.rc)
  if(NOT MINGW)
    return()
  endif()

  set(dll_def "LIBRARY ${target}.dll\nEXPORTS\n")
  set(msvc_def "${dll_def}")
  if(export_list)
    set(export_list ${PROJECT_SOURCE_DIR}/${export_list})
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
      ${export_list})
    ormgradient23_exports(${export_list} ${ORMGRADIENT23_MSVC_ABI} msvc_names)
    ormgradient23_exports(${export_list} itanium itanium_names)
    # The DLL's own .def: each decorated name is an alias of the function's MinGW name, which the
    # MinGW import library links. Nothing else is exported.
    foreach(msvc itanium IN ZIP_LISTS msvc_names itanium_names)
      string(APPEND dll_def "    \"${msvc}\" = ${itanium}\n")
      string(APPEND msvc_def "    ${msvc}\n")
    endforeach()
    foreach(itanium IN LISTS itanium_names)
      string(APPEND dll_def "    ${itanium}\n")
    endforeach()
    file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/${target}.def CONTENT "${dll_def}")
    target_sources(${target} PRIVATE ${PROJECT_BINARY_DIR}/${target}.def)
  else()
    # C functions, exported under their plain names, which the platform's own compiler decorates
    # on 32-bit x86 with the leading underscore of __cdecl that the import library gives them.
    foreach(name IN LISTS c_exports)
      string(APPEND msvc_def "    ${name}\n")
    endforeach()
  endif()
  if(NOT ORMGRADIENT23_LLVM_DLLTOOL)
    return()
  endif()
  set(def ${PROJECT_BINARY_DIR}/${target}.msvc.def)
  file(GENERATE OUTPUT ${def} CONTENT "${msvc_def}")
  set(library ${PROJECT_BINARY_DIR}/${target}.lib)
  add_custom_command(OUTPUT ${library}
    COMMAND ${ORMGRADIENT23_LLVM_DLLTOOL} -m ${ORMGRADIENT23_DLLTOOL_MACHINE} -D ${target}.dll
            -d ${def} -l ${library}
    DEPENDS ${def}
    COMMENT "Making the import library ${target}.lib"
    VERBATIM)
  add_custom_target(msvc_import_library_${target} ALL DEPENDS ${library})
  install(FILES ${library} DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development)
endfunction()
