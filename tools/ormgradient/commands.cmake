# The tool's commands as a library: the tool is a main() around it, and the fuzzer reads argument
# vectors through it, also in a build without the tool. Included from the tool's folder, or from
# the fuzzers' where the tool is not built.
find_package(PNG REQUIRED)
find_package(ZLIB REQUIRED)

add_library(OrmGradient23ToolCommands STATIC
  ${CMAKE_CURRENT_LIST_DIR}/commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/export_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/arguments.cpp
  ${CMAKE_CURRENT_LIST_DIR}/option_values.cpp
  ${CMAKE_CURRENT_LIST_DIR}/output_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/png_file.cpp)
target_include_directories(OrmGradient23ToolCommands PUBLIC ${CMAKE_CURRENT_LIST_DIR})
# The pictures come from the renderer (src/render): the batch library's values, one call a row,
# through the pixel rules (src/pixels) and the colour rule (src/colour); css and svg write the
# browser's gradients (src/css). list and eval take the exports.
target_link_libraries(OrmGradient23ToolCommands PUBLIC OrmGradient23::OrmGradient23
  OrmGradient23Render OrmGradient23Css OrmGradient23GradientList PNG::PNG ZLIB::ZLIB)
# The colour rule rounds once a step, the same on every platform.
ormgradient23_compile_rules(OrmGradient23ToolCommands)
target_compile_definitions(OrmGradient23ToolCommands PRIVATE
  ORMGRADIENT_VERSION="${PROJECT_VERSION}")
