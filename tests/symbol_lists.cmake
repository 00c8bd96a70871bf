# Compares a list of symbol names with the names that the export list gives, and fails naming
# what is extra and what is missing.
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/OrmGradient23Exports.cmake)

function(expect_symbol_list actual expected what)
  list(SORT expected)
  list(SORT actual)
  if(NOT actual STREQUAL expected)
    set(extra ${actual})
    list(REMOVE_ITEM extra ${expected})
    set(missing ${expected})
    list(REMOVE_ITEM missing ${actual})
    message(FATAL_ERROR "${what} differ from the export list\n"
                        "  unexpected: ${extra}\n  missing: ${missing}")
  endif()
  list(LENGTH actual count)
  message(STATUS "${what}: ${count}, as the export list gives them")
endfunction()
