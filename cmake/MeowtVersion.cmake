# The build's version string. Its last digit is the test-build switch the game reads at run
# time (odd = test build: logging, developer controls, local time instead of server time),
# so the project version's patch number stays even and a test build adds one to it.
function(meowt_build_version base test_build out_var)
  string(REGEX MATCH "^([0-9]+)\\.([0-9]+)\\.([0-9]+)$" matched "${base}")
  if(NOT matched)
    message(FATAL_ERROR "Version ${base} is not major.minor.patch")
  endif()
  set(patch ${CMAKE_MATCH_3})
  math(EXPR parity "${patch} % 2")
  if(NOT parity EQUAL 0)
    message(FATAL_ERROR "Version ${base} ends in an odd digit; release versions are even, test builds add one")
  endif()
  if(test_build)
    math(EXPR patch "${patch} + 1")
  endif()
  set(${out_var} "${CMAKE_MATCH_1}.${CMAKE_MATCH_2}.${patch}" PARENT_SCOPE)
endfunction()
