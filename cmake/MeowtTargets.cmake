# Shared settings for the project's own targets: warnings are errors here, never in
# third-party headers (those come in as SYSTEM includes through their imported targets).
function(meowt_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Werror
    -Wno-missing-field-initializers
    # g++ 12 reports std::string concatenation at -O2 as overlapping memcpy (GCC bug 105651).
    $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
  if(MEOWT_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# The sources of one build from SOURCES: a folder named browser/ holds the browser build's
# files; each replaces the file of the same name in the folder above it. The desktop build
# leaves browser/ folders out.
function(meowt_select_sources out)
  set(sources ${ARGN})
  set(browser ${sources})
  list(FILTER browser INCLUDE REGEX "/browser/[^/]+$")
  list(FILTER sources EXCLUDE REGEX "/browser/[^/]+$")
  if(EMSCRIPTEN)
    foreach(file ${browser})
      string(REGEX REPLACE "/browser/([^/]+)$" "/\\1" replaced "${file}")
      list(REMOVE_ITEM sources "${replaced}")
    endforeach()
    list(APPEND sources ${browser})
  endif()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# A library made of every .cpp under DIR (one library per subsystem folder).
function(meowt_library name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  meowt_select_sources(sources ${sources})
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  meowt_warnings(${name})
  if(MEOWT_SANITIZE)
    target_link_options(${name} INTERFACE -fsanitize=address,undefined)
  endif()
endfunction()

# A layer library made of every .cpp under DIR (EXCLUDE: a regular expression of paths left to
# another layer), linking the layer libraries below it (BELOW) and third-party targets. Its link
# check, `NAME_linkcheck`, links the whole library into an empty program with only BELOW, so a
# call from it into a layer above fails the build.
function(meowt_layer name)
  cmake_parse_arguments(LAYER "" "DIR;EXCLUDE" "BELOW;THIRD_PARTY" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${LAYER_DIR}/*.cpp)
  if(LAYER_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${LAYER_EXCLUDE}")
  endif()
  meowt_select_sources(sources ${sources})
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${LAYER_BELOW} ${LAYER_THIRD_PARTY})
  meowt_warnings(${name})
  if(MEOWT_SANITIZE)
    target_link_options(${name} INTERFACE -fsanitize=address,undefined)
  endif()
  if(NOT EMSCRIPTEN)
    if(NOT TARGET meowt_linkcheck_main)
      add_library(meowt_linkcheck_main OBJECT ${PROJECT_SOURCE_DIR}/cmake/LinkCheck.cpp)
    endif()
    add_executable(${name}_linkcheck $<TARGET_OBJECTS:meowt_linkcheck_main>)
    target_link_libraries(${name}_linkcheck PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}>" ${LAYER_BELOW})
    set_target_properties(${name}_linkcheck PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/linkcheck)
  endif()
endfunction()

# A GoogleTest executable made of every .cpp under DIR; each test case is one ctest test.
function(meowt_test name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  meowt_warnings(${name})
  gtest_discover_tests(${name}
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;MEOWT_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
    DISCOVERY_TIMEOUT 60)
endfunction()
