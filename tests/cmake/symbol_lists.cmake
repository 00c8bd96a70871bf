# Compares a list of symbol names with the names that the export list gives, and fails naming
# what is extra and what is missing.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/OrmGradient23Exports.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/script_helpers.cmake)

function(expect_symbol_list actual expected what)
  expect_same_list("${actual}" "${expected}" "${what}" "the export list")
endfunction()
