# Reads the export list (src/OrmGradient23.exports); used by the build and by the tests' scripts.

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
  if(pointer_size EQUAL 8)
    set(msvc_abi msvc-x64)
  else()
    set(msvc_abi msvc-x86)
  endif()
  ormgradient23_exports(${file} itanium itanium)
  ormgradient23_exports(${file} ${msvc_abi} msvc)
  set(${out} ${itanium} ${msvc} PARENT_SCOPE)
endfunction()
