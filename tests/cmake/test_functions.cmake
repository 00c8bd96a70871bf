# How the folders declare their tests.

# ormgradient23_test(name source...): a GoogleTest executable of the library's, held to the
# independent reference; each of its tests is a CTest test.
function(ormgradient23_test name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE OrmGradient23::OrmGradient23 GTest::gtest_main
                                        ormgradient23_reference)
  ormgradient23_compile_rules(${name} LIBM_AT_RUN_TIME)
  # Under Wine the first start of a prefix is slow.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 300)
endfunction()

# ormgradient23_script_test(script [case] VAR=value ...): runs the CMake script <script>.cmake of
# the calling folder (or a folder below it), each VAR=value handed to it as -DVAR=value. The test
# is named after the script's file, or <file>_<case> where one script checks several cases.
function(ormgradient23_script_test script)
  get_filename_component(name ${script} NAME)
  if(ARGC GREATER 1 AND NOT ARGV1 MATCHES "=")
    set(name ${name}_${ARGV1})
    list(POP_FRONT ARGN)
  endif()
  list(TRANSFORM ARGN PREPEND -D OUTPUT_VARIABLE definitions)
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND} ${definitions} -P ${CMAKE_CURRENT_SOURCE_DIR}/${script}.cmake)
endfunction()

# ormgradient23_browser_test(name script): runs the calling folder's Node script with the tool's
# path, where node and the tool are built for this machine. It skips itself (77) at run
# time without wasm/test's node_modules (npm ci there) or the renderers it draws with.
function(ormgradient23_browser_test name script)
  find_program(ORMGRADIENT23_NODE node)
  if(NOT ORMGRADIENT23_NODE OR NOT TARGET ormgradient OR CMAKE_CROSSCOMPILING)
    return()
  endif()
  add_test(NAME ${name} COMMAND ${ORMGRADIENT23_NODE} ${CMAKE_CURRENT_SOURCE_DIR}/${script})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT ORMGRADIENT23_TOOL=$<TARGET_FILE:ormgradient>
    SKIP_RETURN_CODE 77 LABELS chromium TIMEOUT 300)
endfunction()
