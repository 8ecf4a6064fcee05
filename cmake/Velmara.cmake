# SPDX-License-Identifier: MIT
# Helpers shared by every area's CMakeLists.txt.

set(VELMARA_WARNINGS -Wall -Wextra -Wno-unused-parameter)

# velmara_library(NAME SOURCES a.cpp b.cpp DEPS other_targets...)
# A static library whose include root is the repository root, so code includes
# "engine/core/Object.h" or "src/modes/Mode.h".
function(velmara_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  if(ARG_SOURCES)
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    target_compile_options(${name} PRIVATE ${VELMARA_WARNINGS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# velmara_test(NAME SOURCES a.cpp DEPS libs...)
# One GoogleTest binary registered with CTest; tests run with the build folder
# as working directory and VELMARA_SOURCE_DIR pointing at the repository.
function(velmara_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_options(${name} PRIVATE ${VELMARA_WARNINGS})
  target_compile_definitions(${name} PRIVATE VELMARA_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                             VELMARA_BINARY_DIR="${CMAKE_BINARY_DIR}")
  # Parameterized cases are named by their suites' name generators; the value
  # dump that CMake would otherwise append to a named case's test name is left out.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES ENVIRONMENT "VELMARA_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()

# Sets velmara_area_wanted in the caller for the folder `dir` from VELMARA_AREAS,
# whose entries are either a folder name ("core": engine/core, tests/core) or a
# path from the root ("engine/math").
macro(velmara_area_check dir)
  get_filename_component(_area ${dir} NAME)
  file(RELATIVE_PATH _rel ${CMAKE_SOURCE_DIR} ${dir})
  if(VELMARA_AREAS STREQUAL "" OR _area IN_LIST VELMARA_AREAS OR _rel IN_LIST VELMARA_AREAS)
    set(velmara_area_wanted TRUE)
  else()
    set(velmara_area_wanted FALSE)
  endif()
endmacro()
