# ormgradient23_windows_names(<pointer size>): the names by which the tools and the packages know a
# Windows build of 4-byte (32-bit) or 8-byte (64-bit) pointers, set in the caller's scope:
#   ORMGRADIENT23_WINDOWS_SDK_SUFFIX  win32 or win64, the end of the SDK's name
#   ORMGRADIENT23_MSVC_ABI            msvc-x86 or msvc-x64, the column of the export list
#   ORMGRADIENT23_MSVC_TARGET         the clang target of the platform's own ABI
#   ORMGRADIENT23_DLLTOOL_MACHINE     the machine that llvm-dlltool writes import libraries for
# Included by the build and by the test scripts.
function(ormgradient23_windows_names pointer_size)
  if(pointer_size EQUAL 8)
    set(names win64 msvc-x64 x86_64-pc-windows-msvc i386:x86-64)
  elseif(pointer_size EQUAL 4)
    set(names win32 msvc-x86 i686-pc-windows-msvc i386)
  else()
    message(FATAL_ERROR "a Windows build has pointers of 4 or 8 bytes, not '${pointer_size}'")
  endif()
  set(variables ORMGRADIENT23_WINDOWS_SDK_SUFFIX ORMGRADIENT23_MSVC_ABI ORMGRADIENT23_MSVC_TARGET
                ORMGRADIENT23_DLLTOOL_MACHINE)
  foreach(variable value IN ZIP_LISTS variables names)
    set(${variable} ${value} PARENT_SCOPE)
  endforeach()
endfunction()
