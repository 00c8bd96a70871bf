# Every option of the build, in one place. The tests, tools, examples and packaging are on for the
# project itself and off when another project takes it in with add_subdirectory or FetchContent.
option(ORMGRADIENT23_SYSTEM_TRIG
  "Take sin and cos from the C library, to match a platform's libm, instead of the library's own correctly rounded ones"
  OFF)

option(ORMGRADIENT23_BUILD_BATCH
  "Build the batch library OrmGradient23Batch (needs Highway's headers, Debian's libhwy-dev)" ON)

option(ORMGRADIENT23_BUILD_TESTS "Build the tests" ${PROJECT_IS_TOP_LEVEL})
set(ORMGRADIENT23_TEST_SUITE full CACHE STRING
  "Which tests to build: full, or determinism for the determinism record alone, which needs neither GoogleTest nor MPFR")
set_property(CACHE ORMGRADIENT23_TEST_SUITE PROPERTY STRINGS full determinism)
if(NOT ORMGRADIENT23_TEST_SUITE MATCHES "^(full|determinism)$")
  message(FATAL_ERROR "ORMGRADIENT23_TEST_SUITE is '${ORMGRADIENT23_TEST_SUITE}': full or determinism")
endif()
option(ORMGRADIENT23_BUILD_EXAMPLES "Build the examples" ${PROJECT_IS_TOP_LEVEL})
option(ORMGRADIENT23_BUILD_TOOLS
  "Build the ormgradient command-line tool (needs the batch library, ORMGRADIENT23_BUILD_BATCH)"
  ${PROJECT_IS_TOP_LEVEL})
option(ORMGRADIENT23_PACKAGING "Set up CPack to make the Debian packages or the Windows SDK"
  ${PROJECT_IS_TOP_LEVEL})
set(ORMGRADIENT23_PACKAGE_MAINTAINER "OrmGradient23 developers <developers@ormgradient23.org>"
  CACHE STRING "Maintainer named in the packages and their changelogs: a name and a mail address")

option(ORMGRADIENT23_BUILD_BENCHMARKS "Build the benchmarks (Google Benchmark)" OFF)
option(ORMGRADIENT23_BUILD_FUZZERS "Build the libFuzzer targets (clang)" OFF)
set(ORMGRADIENT23_FUZZ_SECONDS 60 CACHE STRING "How long each fuzzer runs as a test")

option(ORMGRADIENT23_BUILD_WASM "Build the WebAssembly module and the npm package (Emscripten)"
  ${EMSCRIPTEN})
set(ORMGRADIENT23_NATIVE_TOOL ${PROJECT_SOURCE_DIR}/build/tools/ormgradient/ormgradient
  CACHE FILEPATH "The native tool whose pictures the WebAssembly build's browser test compares")

# ormgradient23_auto_option(<name> <what>): a part that takes packages the machine may lack,
# AUTO (built where they are found, and left out with a message where not), ON (they are required)
# or OFF. AUTO for the project itself, built natively; OFF where another project takes it in or
# it is cross-built.
function(ormgradient23_auto_option name what)
  if(PROJECT_IS_TOP_LEVEL AND NOT CMAKE_CROSSCOMPILING)
    set(default AUTO)
  else()
    set(default OFF)
  endif()
  set(${name} ${default} CACHE STRING "${what}: AUTO (where what it needs is found), ON or OFF")
  set_property(CACHE ${name} PROPERTY STRINGS AUTO ON OFF)
  if(NOT ${name} MATCHES "^(AUTO|ON|OFF)$")
    message(FATAL_ERROR "${name} is '${${name}}': AUTO, ON or OFF")
  endif()
endfunction()

# The Python package ormgradient23 (python/), where pybind11, Python 3's headers and NumPy are
# found (Debian's pybind11-dev, python3-dev, python3-numpy). It needs the batch library's code.
ormgradient23_auto_option(ORMGRADIENT23_BUILD_PYTHON "Build the Python package ormgradient23")
# Debian's own interpreter, whose packages (NumPy, pytest) the package and its tests take, even
# where another Python comes first on the PATH.
if(PROJECT_IS_TOP_LEVEL AND NOT DEFINED Python3_EXECUTABLE AND EXISTS /usr/bin/python3
   AND NOT CMAKE_CROSSCOMPILING)
  set(Python3_EXECUTABLE /usr/bin/python3 CACHE FILEPATH "The Python 3 interpreter")
endif()
set(ORMGRADIENT23_PYTHON_INSTALL_DIR "" CACHE STRING
  "Where cmake --install puts the Python package, relative to the prefix; empty: where the build's Python 3 looks under the prefix given at install time (Debian's: lib/python3/dist-packages under /usr, lib/python3.X/dist-packages under /usr/local and any other)")
option(ORMGRADIENT23_PYTHON_BUNDLE
  "Install the scalar library into the Python package itself, found beside the module (pip's wheel)"
  OFF)

# The GIMP 2.10 plug-in (gimp/), where libgimp 2.0 is found (Debian's libgimp2.0-dev). It
# renders through the batch library. Its core, which needs no GIMP, is built and tested with the
# batch library whatever this says.
ormgradient23_auto_option(ORMGRADIENT23_BUILD_GIMP "Build the GIMP plug-in plug-in-ormgradient23")
