# Renders the sheet of all profiles, greyscale and in colour, and one picture of every gradient
# and variant into OUTPUT. docs/gallery-colour.png is the colour sheet.
# Usage: cmake -DTOOL=path/to/ormgradient -DOUTPUT=dir -P gallery.cmake
file(MAKE_DIRECTORY ${OUTPUT})
execute_process(COMMAND ${TOOL} list OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "[^\n]+" lines "${listing}")
execute_process(COMMAND ${TOOL} sheet -o ${OUTPUT}/sheet.png COMMAND_ERROR_IS_FATAL ANY)
execute_process(
  COMMAND ${TOOL} sheet --colors midnightblue,royalblue@0.35,turquoise@0.6,gold@0.85,white
          -o ${OUTPUT}/sheet-colour.png
  COMMAND_ERROR_IS_FATAL ANY)
foreach(line IN LISTS lines)
  string(REGEX MATCH "^[A-Z]+" name "${line}")
  string(TOLOWER ${name} file)
  execute_process(COMMAND ${TOOL} render ${name} -o ${OUTPUT}/${file}.png
                  COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${TOOL} render ${name} --shifted -o ${OUTPUT}/${file}-shifted.png
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
file(GLOB pictures ${OUTPUT}/*.png)
list(LENGTH pictures count)
message(STATUS "Gallery: ${count} pictures in ${OUTPUT}")
