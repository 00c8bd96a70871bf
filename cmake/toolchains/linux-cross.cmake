# Linux on another architecture with Debian's cross compilers (g++-<triple>), the tests run under
# qemu-user. Takes the target's GNU triple: -DLINUX_TARGET=aarch64-linux-gnu (the linux-<arch>
# presets set it). Libraries of the target come from Debian's multiarch packages
# (libmpfr-dev:arm64 and the like) in /usr/lib/<multiarch>, which CMake searches by the library
# architecture it takes from the compiler.
if(NOT LINUX_TARGET)
  message(FATAL_ERROR "linux-cross.cmake: give the target's triple, -DLINUX_TARGET=aarch64-linux-gnu")
endif()
# try_compile reads this file again, in a project of its own.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES LINUX_TARGET)

set(CMAKE_SYSTEM_NAME Linux)
string(REGEX MATCH "^[^-]+" CMAKE_SYSTEM_PROCESSOR ${LINUX_TARGET})

set(CMAKE_C_COMPILER ${LINUX_TARGET}-gcc)
set(CMAKE_CXX_COMPILER ${LINUX_TARGET}-g++)

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)

# qemu's names for the architectures whose triple does not start with it.
set(qemu_arch ${CMAKE_SYSTEM_PROCESSOR})
if(qemu_arch STREQUAL "powerpc64le")
  set(qemu_arch ppc64le)
elseif(qemu_arch MATCHES "^i[3-6]86$")
  set(qemu_arch i386)
endif()
find_program(QEMU_PROGRAM_${qemu_arch} qemu-${qemu_arch})
if(QEMU_PROGRAM_${qemu_arch})
  set(CMAKE_CROSSCOMPILING_EMULATOR ${QEMU_PROGRAM_${qemu_arch}})
  # The target's loader is the host's where Debian's libc6 of that architecture is installed;
  # elsewhere it is the cross compiler's. qemu-user 7.2 can hang in a child process after fork
  # when it is given a root (-L), so it gets one only where it needs it.
  string(REGEX REPLACE "^i[3-6]86-" "i386-" multiarch ${LINUX_TARGET})
  if(NOT EXISTS /usr/lib/${multiarch}/libc.so.6)
    list(APPEND CMAKE_CROSSCOMPILING_EMULATOR -L /usr/${LINUX_TARGET})
  endif()
endif()
