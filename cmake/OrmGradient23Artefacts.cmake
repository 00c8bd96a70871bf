# What the project ships, each artefact declared once where its target is defined: a shared
# library, a program or a module (an extension or plug-in that its host loads). The declaration
# sets the artefact's build properties and records it; install, the CMake package, pkg-config,
# the ABI check, the Debian packages and the Windows ZIPs then loop over the records
# (OrmGradient23Install.cmake, OrmGradient23Abi.cmake, OrmGradient23Debian.cmake,
# OrmGradient23WindowsPackage.cmake). A rule for every library, or a new artefact, touches this
# file or its own declaration alone.
#
# The records: the global property ORMGRADIENT23_SHIPPED lists the targets in declaration order,
# and each target carries its own as properties ORMGRADIENT23_<FIELD>.

if(WIN32)
  # The Windows headers serve MinGW and the platform's own compiler alike: their deprecation
  # macro is to be __declspec(deprecated), which both take, not GCC's attribute, which only one
  # does.
  set(COMPILER_HAS_DEPRECATED_ATTR FALSE CACHE INTERNAL "")
  include(OrmGradient23Windows)
endif()

# ormgradient23_shipped(<kind>) sets <kind> to the declared targets of that kind (library,
# program, module), in declaration order.
function(ormgradient23_shipped kind)
  get_property(shipped GLOBAL PROPERTY ORMGRADIENT23_SHIPPED)
  set(targets "")
  foreach(target IN LISTS shipped)
    get_target_property(target_kind ${target} ORMGRADIENT23_KIND)
    if(target_kind STREQUAL kind)
      list(APPEND targets ${target})
    endif()
  endforeach()
  set(${kind} ${targets} PARENT_SCOPE)
endfunction()

# ormgradient23_shipped_libraries_of(<target> <out>) sets <out> to the declared shared libraries
# that <target> links, directly or through the project's other libraries: what must be installed
# beside it.
function(ormgradient23_shipped_libraries_of target out)
  ormgradient23_shipped(library)
  set(found "")
  set(seen ${target})
  set(pending ${target})
  while(pending)
    list(POP_FRONT pending current)
    get_target_property(links ${current} LINK_LIBRARIES)
    foreach(link IN LISTS links)
      string(REGEX REPLACE "^\\$<(BUILD_INTERFACE|LINK_ONLY):(.*)>$" "\\2" link "${link}")
      if(NOT TARGET "${link}")
        continue()
      endif()
      get_target_property(aliased ${link} ALIASED_TARGET)
      if(aliased)
        set(link ${aliased})
      endif()
      get_target_property(imported ${link} IMPORTED)
      if(imported OR link IN_LIST seen)
        continue()
      endif()
      list(APPEND seen ${link})
      list(APPEND pending ${link})
      if(link IN_LIST library)
        list(APPEND found ${link})
      endif()
    endforeach()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# The fields that every kind records: DEBIAN_PACKAGE (a library's is made from its name),
# DEBIAN_SECTION, DEBIAN_SUMMARY (the synopsis), DEBIAN_DESCRIPTION (the text below it) and
# DEBIAN_DEPENDS (what dpkg-shlibdeps and the libraries it links do not give).
set(ORMGRADIENT23_SHIPPED_FIELDS
  DEBIAN_PACKAGE DEBIAN_SECTION DEBIAN_SUMMARY DEBIAN_DESCRIPTION DEBIAN_DEPENDS)

function(_ormgradient23_record target kind)
  set_property(GLOBAL APPEND PROPERTY ORMGRADIENT23_SHIPPED ${target})
  set_target_properties(${target} PROPERTIES ORMGRADIENT23_KIND ${kind})
  foreach(field IN LISTS ORMGRADIENT23_SHIPPED_FIELDS ARGN)
    if(DEFINED arg_${field})
      set_target_properties(${target} PROPERTIES ORMGRADIENT23_${field} "${arg_${field}}")
    endif()
  endforeach()
endfunction()

# ormgradient23_shared_library(<target>
#     DESCRIPTION <text>           what it is: its pkg-config file's and DLL's description
#     HEADERS <file>...            its public headers
#     EXPORT_MACRO <prefix>        the prefix of the export macros in its generated header
#                                  <prefix in lower case>_export.h
#     [COMPONENT <name>]           the component of find_package(OrmGradient23) that brings it,
#                                  and the name of its imported target OrmGradient23::<name>;
#                                  without, it is always there, as OrmGradient23::<target>
#     [WINDOWS_EXPORTS <file>]     the export list of a C++ library, under each ABI's names
#     [C_EXPORTS <name>...]        the exported functions of a C library
#     DEBIAN_SUMMARY <text> DEBIAN_DESCRIPTION <text> [DEBIAN_DEPENDS <text>])
# Defines the library's version and SONAME, its visibility and export header, its include
# directories, how it links, and its Windows DLL: version resource, exports and import libraries.
# Its runtime package is lib<name in lower case>, a hyphen where that ends in a digit, and the
# SONAME's version, as Debian names them; its symbols file comes from
# cmake/debian/<target>.symbols.in, its ABI baseline is abi/lib<target>.so.<version>.abi.
function(ormgradient23_shared_library target)
  cmake_parse_arguments(PARSE_ARGV 1 arg ""
    "DESCRIPTION;EXPORT_MACRO;COMPONENT;WINDOWS_EXPORTS;DEBIAN_SUMMARY;DEBIAN_DESCRIPTION;DEBIAN_DEPENDS"
    "HEADERS;C_EXPORTS")
  string(TOLOWER ${arg_EXPORT_MACRO} export_header)
  set(export_header ${PROJECT_BINARY_DIR}/include/${export_header}_export.h)
  generate_export_header(${target}
    BASE_NAME ${arg_EXPORT_MACRO}
    EXPORT_FILE_NAME ${export_header})
  target_include_directories(${target} PUBLIC
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include>
    $<BUILD_INTERFACE:${PROJECT_BINARY_DIR}/include>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  if(arg_COMPONENT)
    set(package_target ${arg_COMPONENT})
  else()
    set(package_target ${target})
  endif()
  add_library(OrmGradient23::${package_target} ALIAS ${target})
  set_target_properties(${target} PROPERTIES
    EXPORT_NAME ${package_target}
    DEFINE_SYMBOL ${target}_EXPORTS
    VERSION ${PROJECT_VERSION}
    SOVERSION ${PROJECT_VERSION_MAJOR})
  ormgradient23_compile_rules(${target} EXPORTS_ONLY)

  # A library that links another of the project's finds it beside itself when installed into a
  # prefix of its own: the search path of the program that loads it is not searched for a
  # library's own dependencies. The Debian packages, in the loader's own path, go without.
  ormgradient23_shipped_libraries_of(${target} needs)
  if(needs AND UNIX AND NOT APPLE)
    set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN")
  endif()
  if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    # The libraries need libm alone; no dependency on libstdc++ is recorded. libc stays named, as
    # Debian wants of every shared library, though none of its symbols is used: inside -Wl, since
    # g++ moves a plain -lc to the end of the line, where --as-needed would drop it.
    target_link_options(${target} PRIVATE LINKER:--as-needed)
    target_link_libraries(${target} PRIVATE -Wl,--push-state,--no-as-needed,-lc,--pop-state)
  endif()
  if(WIN32)
    ormgradient23_windows_dll(${target} "${arg_DESCRIPTION}" "${arg_WINDOWS_EXPORTS}"
                              "${arg_C_EXPORTS}")
  endif()

  string(TOLOWER lib${target} arg_DEBIAN_PACKAGE)
  if(arg_DEBIAN_PACKAGE MATCHES "[0-9]$")
    string(APPEND arg_DEBIAN_PACKAGE -)
  endif()
  string(APPEND arg_DEBIAN_PACKAGE ${PROJECT_VERSION_MAJOR})
  set(arg_DEBIAN_SECTION libs)
  list(TRANSFORM arg_HEADERS PREPEND ${PROJECT_SOURCE_DIR}/)
  set(arg_HEADERS ${arg_HEADERS} ${export_header})
  set(arg_PACKAGE_TARGET ${package_target})
  _ormgradient23_record(${target} library DESCRIPTION HEADERS COMPONENT PACKAGE_TARGET)
endfunction()

# ormgradient23_program(<target> [MANUAL_PAGE <file>] [DOCS <file>...] DEBIAN_PACKAGE <name>
#     DEBIAN_SECTION <s> DEBIAN_SUMMARY <text> DEBIAN_DESCRIPTION <text> [DEBIAN_DEPENDS <text>])
# A program installed in bin/ in the install component Tool, with its manual page (section 1)
# and the documents its manual page cites, in share/doc/<Debian package>/ under every prefix.
function(ormgradient23_program target)
  cmake_parse_arguments(PARSE_ARGV 1 arg ""
    "MANUAL_PAGE;DEBIAN_PACKAGE;DEBIAN_SECTION;DEBIAN_SUMMARY;DEBIAN_DESCRIPTION;DEBIAN_DEPENDS"
    "DOCS")
  # Installed beside the libraries: it finds them relative to itself, wherever the prefix is.
  set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")
  set(arg_INSTALL_COMPONENT Tool)
  set(arg_DESTINATION ${CMAKE_INSTALL_BINDIR})
  set(arg_DEBIAN_DESTINATION bin)
  set(arg_FILES "")
  if(arg_MANUAL_PAGE)
    set(arg_FILES "${CMAKE_INSTALL_MANDIR}/man1|share/man/man1|${arg_MANUAL_PAGE}")
  endif()
  foreach(doc IN LISTS arg_DOCS)
    set(doc_dir share/doc/${arg_DEBIAN_PACKAGE})
    list(APPEND arg_FILES "${CMAKE_INSTALL_DATAROOTDIR}/doc/${arg_DEBIAN_PACKAGE}|${doc_dir}|${PROJECT_SOURCE_DIR}/${doc}")
  endforeach()
  _ormgradient23_record(${target} program INSTALL_COMPONENT DESTINATION DEBIAN_DESTINATION FILES)
endfunction()

# ormgradient23_module(<target> [LIBRARIES_BESIDE | INSTALL_RPATH <path>...]
#     INSTALL_COMPONENT <name> DESTINATION <dir> DEBIAN_DESTINATION <dir> [FILES <file>...]
#     DEBIAN_PACKAGE <name> DEBIAN_SECTION <s> DEBIAN_SUMMARY <text> DEBIAN_DESCRIPTION <text>
#     [DEBIAN_DEPENDS <text>])
# A module that its host loads from DESTINATION (relative to the prefix; DEBIAN_DESTINATION in
# the Debian package, under /usr), with FILES beside it, installed in INSTALL_COMPONENT. It finds
# the project's libraries in the prefix's library directory, or with LIBRARIES_BESIDE beside
# itself, where its install puts them (a self-contained copy, such as pip's wheel), or where
# INSTALL_RPATH says (a DESTINATION that its install chooses at install time).
function(ormgradient23_module target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "LIBRARIES_BESIDE"
    "INSTALL_COMPONENT;DESTINATION;DEBIAN_DESTINATION;DEBIAN_PACKAGE;DEBIAN_SECTION;DEBIAN_SUMMARY;DEBIAN_DESCRIPTION;DEBIAN_DEPENDS"
    "FILES;INSTALL_RPATH")
  if(arg_LIBRARIES_BESIDE)
    set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN")
  elseif(arg_INSTALL_RPATH)
    set_target_properties(${target} PROPERTIES INSTALL_RPATH "${arg_INSTALL_RPATH}")
  else()
    file(RELATIVE_PATH to_prefix /${arg_DESTINATION} /)
    set_target_properties(${target} PROPERTIES
      INSTALL_RPATH "$ORIGIN/${to_prefix}${CMAKE_INSTALL_LIBDIR}")
  endif()
  list(TRANSFORM arg_FILES PREPEND "${arg_DESTINATION}|${arg_DEBIAN_DESTINATION}|")
  _ormgradient23_record(${target} module INSTALL_COMPONENT DESTINATION DEBIAN_DESTINATION FILES
                        LIBRARIES_BESIDE)
endfunction()
