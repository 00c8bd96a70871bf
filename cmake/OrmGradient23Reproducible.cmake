# Two builds of one commit give the same bits, wherever and whenever they run. Every time stamp
# an artefact carries is SOURCE_DATE_EPOCH: taken from the environment where the builder sets it,
# else the commit's time, from git or, in a source archive made by git archive, from
# source_date_epoch.txt, where git wrote it; else the newest release's date in the changelog.
# No path of the source or build tree reaches a binary, and no PE link time a DLL.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ORMGRADIENT23_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
else()
  find_package(Git QUIET)
  if(Git_FOUND AND EXISTS ${PROJECT_SOURCE_DIR}/.git)
    execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      OUTPUT_VARIABLE ORMGRADIENT23_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
      RESULT_VARIABLE git_status ERROR_QUIET)
    if(NOT git_status EQUAL 0)
      set(ORMGRADIENT23_SOURCE_DATE_EPOCH "")
    endif()
    # A new commit or checkout changes the time: HEAD's log records each.
    execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --absolute-git-dir
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      OUTPUT_VARIABLE git_dir OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(git_dir AND EXISTS ${git_dir}/logs/HEAD)
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${git_dir}/logs/HEAD)
    endif()
  endif()
  if(NOT ORMGRADIENT23_SOURCE_DATE_EPOCH)
    file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/source_date_epoch.txt archived REGEX "^[0-9]+$")
    set(ORMGRADIENT23_SOURCE_DATE_EPOCH "${archived}")
  endif()
  if(NOT ORMGRADIENT23_SOURCE_DATE_EPOCH)
    find_package(Python3 COMPONENTS Interpreter REQUIRED)
    execute_process(
      COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/cmake/scripts/package_docs.py
              --changelog ${PROJECT_SOURCE_DIR}/CHANGELOG.md --source-date-epoch
      OUTPUT_VARIABLE ORMGRADIENT23_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
      COMMAND_ERROR_IS_FATAL ANY)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
  endif()
endif()
if(NOT ORMGRADIENT23_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
  message(FATAL_ERROR "SOURCE_DATE_EPOCH is '${ORMGRADIENT23_SOURCE_DATE_EPOCH}', not a number "
                      "of seconds")
endif()

if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  # As Debian maps its builds' directory to '.'. The build tree second: it may lie inside the
  # source tree, and the later option wins; the debug information's compilation directory is the
  # build tree itself.
  add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
                      -ffile-prefix-map=${PROJECT_BINARY_DIR}=.)
endif()
if(MINGW)
  add_link_options(LINKER:--no-insert-timestamp)
endif()
# The build tree's programs find the library by a path relative to themselves, as long whatever the
# tree's name: the install rewrites that path in place, and its length shapes the file.
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)
list(APPEND CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/scripts/cpack_directory_modes.cmake)

# cpack reads this before it makes a package: CPack and dpkg-deb stamp the archives' members with
# SOURCE_DATE_EPOCH.
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/CPackReproducible.cmake CONTENT [[
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} @ORMGRADIENT23_SOURCE_DATE_EPOCH@)
endif()
]] @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackReproducible.cmake)
