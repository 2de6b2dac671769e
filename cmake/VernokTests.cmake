# Test tiers. unit: native GoogleTest (Linux build). windows: mingw programs run by the
# emulator (tests/windows/wine-run.sh) in the cross build. pages: node --test (Linux build).
if(NOT WIN32)
  find_package(GTest REQUIRED)
endif()

# The cross build runs its test programs under Wine; the prefix, display lock and the
# browser stub's record live in the build folder so builds never share them.
if(WIN32 AND CMAKE_CROSSCOMPILING)
  set(VN_WINE_STATE "${CMAKE_BINARY_DIR}/wine")
  set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_SOURCE_DIR}/tests/windows/wine-run.sh;${VN_WINE_STATE}")
endif()

# vn_unit_test(name SOURCES a.cpp ... LIBS lib ...)
function(vn_unit_test name)
  if(WIN32)
    return()
  endif()
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  vn_warnings(${name})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES LABELS unit TIMEOUT ${T_TIMEOUT})
endfunction()

# vn_windows_test(name SOURCES a.cpp ... LIBS lib ... [ARGS arg ...] [TIMEOUT s]): a mingw
# test program, run under Wine by the cross build's emulator. Links GoogleTest built for
# Windows (target vn_gtest_win).
function(vn_windows_test name)
  if(NOT WIN32)
    return()
  endif()
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS;ARGS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} vn_gtest_win)
  vn_warnings(${name})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  add_test(NAME ${name} COMMAND ${name} ${T_ARGS})
  vn_wine_test_properties(${name} ${T_TIMEOUT})
endfunction()

# Wine runs share the build's prefix and take turns on it (the runner ends every
# process after each run); the resource lock makes ctest schedule them one at a time
# instead of letting them wait on each other inside their time limit.
function(vn_wine_test_properties name timeout)
  set_tests_properties(${name} PROPERTIES LABELS windows TIMEOUT ${timeout} RESOURCE_LOCK vn_wine)
endfunction()
