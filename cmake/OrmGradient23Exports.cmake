# Reads the export list (src/OrmGradient23.exports); used by the build and by the tests' scripts.
include(${CMAKE_CURRENT_LIST_DIR}/OrmGradient23WindowsNames.cmake)

# ormgradient23_exports(<file> <abi> <out>) sets <out> to the names of the exports under one ABI,
# in the order of the list: itanium, msvc-x86 (32-bit Windows) or msvc-x64 (64-bit Windows).
function(ormgradient23_exports file abi out)
  set(columns itanium msvc-x86 msvc-x64)
  list(FIND columns ${abi} column)
  if(column EQUAL -1)
    message(FATAL_ERROR "unknown ABI '${abi}': expected one of ${columns}")
  endif()
  file(STRINGS ${file} rows REGEX "^[^#]")
  set(names "")
  foreach(row IN LISTS rows)
    string(REGEX MATCHALL "[^ \t]+" fields "${row}")
    list(LENGTH fields count)
    if(NOT count EQUAL 3)
      message(FATAL_ERROR "${file}: '${row}' does not give three names")
    endif()
    list(GET fields ${column} name)
    list(APPEND names ${name})
  endforeach()
  set(${out} ${names} PARENT_SCOPE)
endfunction()

# ormgradient23_windows_exports(<file> <pointer size> <out>): what the DLL exports, the MinGW
# names and those of the platform's own compiler for its word size (4 or 8 bytes).
function(ormgradient23_windows_exports file pointer_size out)
  ormgradient23_windows_names(${pointer_size})
  ormgradient23_exports(${file} itanium itanium)
  ormgradient23_exports(${file} ${ORMGRADIENT23_MSVC_ABI} msvc)
  set(${out} ${itanium} ${msvc} PARENT_SCOPE)
endfunction()

# ormgradient23_write_msvc_names(<file> <header>) writes a C++ header that defines
# ORMGRADIENT23_MSVC_NAME_<function> for every export: the name that the platform's own compiler
# gives it, for 64-bit Windows where _WIN64 is defined and for 32-bit Windows elsewhere. The tests'
# Windows hosts resolve the exports by these names. The header is rewritten only when it changes.
function(ormgradient23_write_msvc_names file header)
  set(text "// The exports' names under the platform's own compiler, made from the export list.\n")
  string(APPEND text "#ifndef ORMGRADIENT23_MSVC_NAMES_H\n#define ORMGRADIENT23_MSVC_NAMES_H\n")
  set(abis msvc-x64 msvc-x86)
  set(conditions "#ifdef _WIN64" "#else")
  foreach(abi condition IN ZIP_LISTS abis conditions)
    string(APPEND text "${condition}\n")
    ormgradient23_exports(${file} ${abi} names)
    foreach(name IN LISTS names)
      if(NOT name MATCHES "^\\?([A-Za-z_][A-Za-z0-9_]*)@@")
        message(FATAL_ERROR "${file}: '${name}' is not a decorated function name")
      endif()
      string(APPEND text "#define ORMGRADIENT23_MSVC_NAME_${CMAKE_MATCH_1} \"${name}\"\n")
    endforeach()
  endforeach()
  string(APPEND text "#endif\n#endif\n")
  set(old "")
  if(EXISTS ${header})
    file(READ ${header} old)
  endif()
  if(NOT old STREQUAL text)
    file(WRITE ${header} "${text}")
  endif()
endfunction()
