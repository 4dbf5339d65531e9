# One precompiled header of the standard library, glm and fmt serves every target.
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/precompiled.cpp CONTENT "")
add_library(korvane_precompiled OBJECT ${PROJECT_BINARY_DIR}/precompiled.cpp)
target_precompile_headers(korvane_precompiled PRIVATE
  <algorithm> <array> <chrono> <cmath> <coroutine> <deque> <filesystem> <functional> <map> <memory> <mutex>
  <optional> <span> <string> <unordered_map> <variant> <vector>
  <fmt/format.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp>)

# Gives `target` every .cpp file below FOLDERS (default: the current one) that is not below one of EXCEPT.
function(korvane_fill target)
  cmake_parse_arguments(arg "" "" "FOLDERS;EXCEPT;FILES;USES;PRIVATE" ${ARGN})
  if(NOT arg_FOLDERS AND NOT arg_FILES)
    set(arg_FOLDERS .)
  endif()
  foreach(folder ${arg_FOLDERS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${folder}/*.cpp)
    list(APPEND arg_FILES ${found})
  endforeach()
  foreach(folder ${arg_EXCEPT})
    list(FILTER arg_FILES EXCLUDE REGEX "^(\\./)?${folder}/")
  endforeach()
  target_sources(${target} PRIVATE ${arg_FILES})
  target_link_libraries(${target} PUBLIC ${arg_USES} PRIVATE ${arg_PRIVATE})
  target_precompile_headers(${target} REUSE_FROM korvane_precompiled)
endfunction()

function(korvane_library name)
  add_library(${name} STATIC)
  korvane_fill(${name} ${ARGN})
endfunction()

function(korvane_program name)
  add_executable(${name})
  korvane_fill(${name} ${ARGN})
endfunction()

# A GoogleTest program, built as `test-NAME`. Its cases carry the ctest label NAME. Suites whose name starts with
# OnPostgres are left out: they run only in a pass of the whole program beside a PostgreSQL.
include(GoogleTest)
function(korvane_tests name)
  korvane_program(test-${name} ${ARGN} PRIVATE lib::gtest)
  target_sources(test-${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/broken_pipes.cpp)
  target_include_directories(test-${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  gtest_discover_tests(test-${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       TEST_FILTER -OnPostgres* PROPERTIES LABELS ${name} TIMEOUT 900)
endfunction()
