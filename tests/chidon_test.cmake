# GoogleTest's header and the standard headers the tests use, precompiled once (in the fixtures' library)
# and reused by the test programs: parsing them was a fifth of a test source's compile.
set(CHIDON_TEST_HEADERS <gtest/gtest.h> <algorithm> <cmath> <cstdint> <filesystem> <fstream> <optional> <set>
                        <sstream> <string> <vector>)

# chidon_test(NAME [OWN_HEADERS] [REAL_TIME] LIBRARIES...): one GoogleTest program from the .cpp files of
# the calling folder. OWN_HEADERS: its libraries bring definitions that change the standard headers (SDL's
# _REENTRANT), so it precompiles them for itself. REAL_TIME: its tests wait for a real clock (a window
# under Xvfb), so ctest starts them first and they wait beside the others, not after them.
function(chidon_test name)
  cmake_parse_arguments(PARSE_ARGV 1 test "OWN_HEADERS;REAL_TIME" "" "")
  set(cost "")
  if(test_REAL_TIME)
    set(cost COST 1000)
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${test_UNPARSED_ARGUMENTS} GTest::gtest GTest::gtest_main chidon_options)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
  target_compile_definitions(${name} PRIVATE CHIDON_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                             CHIDON_BINARY_DIR="${CMAKE_BINARY_DIR}")
  if(test_OWN_HEADERS)
    target_precompile_headers(${name} PRIVATE ${CHIDON_TEST_HEADERS})
  else()
    target_precompile_headers(${name} REUSE_FROM chidon_fixtures)
  endif()
  # Eight sources compiled as one (a unity build), so that what they include is compiled once, not eight
  # times. Two files of a folder with a helper or a case struct of the same name do not compile together:
  # name a file's own for it, and put what several share in fixtures/. No fuzzer runs a test program, so
  # it is compiled without the fuzzers' coverage.
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8 CHIDON_NO_COVERAGE ON)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300 ${cost})
endfunction()
