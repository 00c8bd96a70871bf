# The hardening that Debian builds its own packages with (dpkg-buildflags with
# hardening=+all, Debian 12 on x86-64): the stack protector for functions with arrays or
# addresses of locals, fortified libc calls where the size is known at compile time (which needs
# the optimiser), relocations read-only and bound at load (full RELRO), and programs as position
# independent executables. None of them touches a floating-point operation.
if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux" OR NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  return()
endif()
add_compile_options(-fstack-protector-strong
                    "$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
add_link_options(LINKER:-z,relro LINKER:-z,now)
include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
