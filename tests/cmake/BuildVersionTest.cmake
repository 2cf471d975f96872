# Checks meowt_build_version: run with cmake -P (registered as a ctest test).
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/MeowtVersion.cmake)

foreach(row "1.0.0;OFF;1.0.0" "1.0.0;ON;1.0.1" "2.4.8;OFF;2.4.8" "2.4.8;ON;2.4.9" "1.2.10;OFF;1.2.10" "1.2.10;ON;1.2.11")
  list(GET row 0 base)
  list(GET row 1 test)
  list(GET row 2 expected)
  meowt_build_version(${base} ${test} got)
  if(NOT got STREQUAL expected)
    message(FATAL_ERROR "meowt_build_version(${base}, ${test}) = ${got}, expected ${expected}")
  endif()
endforeach()
message(STATUS "build versions ok")
