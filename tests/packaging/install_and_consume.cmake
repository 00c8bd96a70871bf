# Installs the build into a fresh prefix, checks that the documentation directory holds the
# licence, the README and the changelog as the source tree has them, then builds and runs the
# example consumer against it twice: with find_package, and with pkg-config through its Makefile;
# and once more with the source tree taken in by add_subdirectory. With BATCH on, the batch
# library is installed as well, with its SONAME, and its C consumer (examples/batch_consumer) is
# built against it both ways too, and a package without it refuses find_package's component
# Batch. With TOOL, the tool is installed alone and runs. With PYTHON, the Python package too,
# installed into PYTHON_DIR of the prefix and imported from there by that interpreter, which finds
# the prefix's library without a search path of its own.
# Usage: cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DWORK_DIR=... -DGENERATOR=... -DVERSION=...
#              [-DBATCH=ON] [-DTOOL=ON] [-DPYTHON=... -DPYTHON_DIR=...]
#              -P install_and_consume.cmake
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)

include(${CMAKE_CURRENT_LIST_DIR}/../cmake/script_helpers.cmake)

foreach(component Runtime Development Documentation)
  run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix} --component ${component})
endforeach()

set(doc_dir ${prefix}/share/doc/OrmGradient23)
set(docs CHANGELOG.md LICENSE README.md)
file(GLOB installed_docs LIST_DIRECTORIES true RELATIVE ${doc_dir} ${doc_dir}/*)
expect_same_list("${installed_docs}" "${docs}" "the files of share/doc/OrmGradient23"
                 "the licence, the README and the changelog")
foreach(doc IN LISTS docs)
  run(${CMAKE_COMMAND} -E compare_files ${doc_dir}/${doc} ${SOURCE_DIR}/${doc})
endforeach()

run(${CMAKE_COMMAND} -S ${SOURCE_DIR}/examples/consumer -B ${WORK_DIR}/cmake-consumer
    -G ${GENERATOR} -DCMAKE_PREFIX_PATH=${prefix})
run(${CMAKE_COMMAND} --build ${WORK_DIR}/cmake-consumer)
run(${WORK_DIR}/cmake-consumer/consumer)
expect_consumer_output("${output}" find_package)

file(GLOB pc_dir LIST_DIRECTORIES true ${prefix}/lib*/pkgconfig ${prefix}/lib/*/pkgconfig)
file(MAKE_DIRECTORY ${WORK_DIR}/make-consumer)
run(${CMAKE_COMMAND} -E env PKG_CONFIG_PATH=${pc_dir}
    make -C ${SOURCE_DIR}/examples/consumer BUILD_DIR=${WORK_DIR}/make-consumer)
get_filename_component(lib_dir ${pc_dir} DIRECTORY)
run(${CMAKE_COMMAND} -E env LD_LIBRARY_PATH=${lib_dir} ${WORK_DIR}/make-consumer/consumer)
expect_consumer_output("${output}" pkg-config)

if(BATCH)
  file(GLOB batch_libraries RELATIVE ${lib_dir} ${lib_dir}/libOrmGradient23Batch.so*)
  expect_same_list("${batch_libraries}"
                   "libOrmGradient23Batch.so;libOrmGradient23Batch.so.1;libOrmGradient23Batch.so.${VERSION}"
                   "the batch library's files" "the library's version")
  run(readelf -d ${lib_dir}/libOrmGradient23Batch.so.${VERSION})
  if(NOT output MATCHES "Library soname: \\[libOrmGradient23Batch\\.so\\.1\\]")
    message(FATAL_ERROR "the installed batch library's SONAME is not libOrmGradient23Batch.so.1:\n"
                        "${output}")
  endif()
  foreach(header ormgradient23_batch.h ormgradient23_batch_export.h)
    if(NOT EXISTS ${prefix}/include/${header})
      message(FATAL_ERROR "the install lacks include/${header}")
    endif()
  endforeach()

  run(${CMAKE_COMMAND} -S ${SOURCE_DIR}/examples/batch_consumer -B ${WORK_DIR}/cmake-batch-consumer
      -G ${GENERATOR} -DCMAKE_PREFIX_PATH=${prefix})
  run(${CMAKE_COMMAND} --build ${WORK_DIR}/cmake-batch-consumer)
  run(${WORK_DIR}/cmake-batch-consumer/batch_consumer)
  expect_batch_consumer_output("${output}" find_package)

  file(MAKE_DIRECTORY ${WORK_DIR}/make-batch-consumer)
  run(${CMAKE_COMMAND} -E env PKG_CONFIG_PATH=${pc_dir} pkg-config --print-requires-private
      OrmGradient23Batch)
  if(NOT output MATCHES "^OrmGradient23 >= ${VERSION}\n$")
    message(FATAL_ERROR "OrmGradient23Batch.pc should require OrmGradient23 >= ${VERSION} "
                        "privately, not:\n${output}")
  endif()
  run(${CMAKE_COMMAND} -E env PKG_CONFIG_PATH=${pc_dir}
      make -C ${SOURCE_DIR}/examples/batch_consumer BUILD_DIR=${WORK_DIR}/make-batch-consumer)
  run(${CMAKE_COMMAND} -E env LD_LIBRARY_PATH=${lib_dir}
      ${WORK_DIR}/make-batch-consumer/batch_consumer)
  expect_batch_consumer_output("${output}" pkg-config)

  # A package whose targets lack the batch library, as one built without it: the component Batch
  # is refused, at find_package rather than at the link.
  set(without ${WORK_DIR}/prefix-without-batch)
  file(COPY ${prefix}/ DESTINATION ${without})
  file(GLOB targets_files ${without}/lib*/cmake/OrmGradient23/OrmGradient23Targets*.cmake)
  foreach(targets_file IN LISTS targets_files)
    file(READ ${targets_file} text)
    string(REPLACE "OrmGradient23::Batch" "OrmGradient23::Unbuilt" text "${text}")
    file(WRITE ${targets_file} "${text}")
  endforeach()
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR}/examples/batch_consumer
                          -B ${WORK_DIR}/cmake-batch-consumer-without -G ${GENERATOR}
                          -DCMAKE_PREFIX_PATH=${without}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(status EQUAL 0 OR NOT err MATCHES "considered to be NOT FOUND")
    message(FATAL_ERROR "find_package(OrmGradient23 COMPONENTS Batch) took a package without the "
                        "batch library (${status}):\n${out}\n${err}")
  endif()
  message(STATUS "a package without the batch library: COMPONENTS Batch refused")
endif()

run(${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR}/subproject -B ${WORK_DIR}/subproject -G ${GENERATOR}
    -DORMGRADIENT23_SOURCE_DIR=${SOURCE_DIR})
run(${CMAKE_COMMAND} --build ${WORK_DIR}/subproject)
run(${WORK_DIR}/subproject/consumer)
expect_consumer_output("${output}" add_subdirectory)

# The tool installed alone, into a prefix of its own, brings the libraries it links and runs.
if(TOOL)
  set(tool_prefix ${WORK_DIR}/tool-alone)
  run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${tool_prefix} --component Tool)
  run(${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH ${tool_prefix}/bin/ormgradient
      eval SPHERICAL 0.5 0.5)
  if(NOT output STREQUAL "1\n")
    message(FATAL_ERROR "the tool installed alone printed:\n${output}")
  endif()
  message(STATUS "the tool installed alone runs on the libraries it brought")
endif()

if(PYTHON)
  run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix} --component Python)
  run(${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH PYTHONPATH=${prefix}/${PYTHON_DIR}
      ${PYTHON} -c "import ormgradient23 as og\nprint(og.__file__)\nprint(og.HEMISPHERICAL(0.5, 0))")
  if(NOT output MATCHES "^${prefix}/${PYTHON_DIR}/ormgradient23/__init__\\.py\n1\\.0\n$")
    message(FATAL_ERROR "the installed Python package printed:\n${output}")
  endif()
  message(STATUS "the Python package imports from ${prefix}/${PYTHON_DIR}")
endif()
