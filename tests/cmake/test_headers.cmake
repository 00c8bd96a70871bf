# The headers of common/, and the gradient list they enumerate, for the tests and the fuzzers.
if(NOT TARGET OrmGradient23TestHeaders)
  add_library(OrmGradient23TestHeaders INTERFACE)
  target_include_directories(OrmGradient23TestHeaders
    INTERFACE ${CMAKE_CURRENT_LIST_DIR}/../common)
  target_link_libraries(OrmGradient23TestHeaders INTERFACE OrmGradient23GradientList)
endif()
