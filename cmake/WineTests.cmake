# A GoogleTest program run under Wine, one CTest case per test, listed when CTest runs.
function(zt_add_wine_gtest target)
  target_link_libraries(${target} PRIVATE gtest)
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin
                       PROPERTIES TIMEOUT 60 ${ARGN})
endfunction()
