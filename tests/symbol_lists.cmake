# Compares a list of symbol names with a committed list, one name a line, and fails naming what
# is extra and what is missing.
function(expect_symbol_list actual expected_file)
  file(STRINGS ${expected_file} expected)
  list(SORT expected)
  list(SORT actual)
  if(NOT actual STREQUAL expected)
    set(extra ${actual})
    list(REMOVE_ITEM extra ${expected})
    set(missing ${expected})
    list(REMOVE_ITEM missing ${actual})
    message(FATAL_ERROR
      "symbols differ from ${expected_file}\n  unexpected: ${extra}\n  missing: ${missing}")
  endif()
  list(LENGTH actual count)
  message(STATUS "${count} symbols, as ${expected_file} lists them")
endfunction()
