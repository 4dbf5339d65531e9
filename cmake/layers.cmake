# A static library lets an upward call through: the program that links every layer finds the body wherever it is.
# korvane_calls_down(TARGET) links TARGET's objects alone, with only what TARGET itself links, into a program that is
# part of the build, so a call to anything above it fails the build with the name of what it called.
set(korvane_nothing_main ${CMAKE_CURRENT_LIST_DIR}/nothing_main.cpp)

function(korvane_calls_down target)
  get_target_property(below ${target} LINK_LIBRARIES)
  if(NOT below)
    set(below "")
  endif()
  add_executable(${target}_calls_down ${korvane_nothing_main} $<TARGET_OBJECTS:${target}>)
  target_link_libraries(${target}_calls_down PRIVATE ${below})
endfunction()
