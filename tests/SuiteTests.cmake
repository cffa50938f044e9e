# Run after each link of the test binary (cmake -P): lists its test suites and writes one ctest
# entry per suite into OUTPUT. A suite, not a single test, is the unit ctest starts, because a
# start of the sanitizer build's binary costs more than most of its tests; every test still runs,
# and `ctest -R SUITE` or `trailspin_tests --gtest_filter=SUITE.TEST` picks out one.
#   -D BINARY=test binary  -D OUTPUT=file to write  -D TIMEOUT=seconds per suite
#   -D QUIET_LEAKS_PREFIX=suites starting with this run without leak checks (empty: none)
execute_process(COMMAND "${BINARY}" --gtest_list_tests
                OUTPUT_VARIABLE listing RESULT_VARIABLE status TIMEOUT 120)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${BINARY} --gtest_list_tests failed (${status}):\n${listing}")
endif()

string(REPLACE "\n" ";" lines "${listing}")
set(script "")
foreach(line IN LISTS lines)
  # Suite lines are flush left and end in a dot, before any "  # TypeParam = ..." note; the
  # tests of a suite follow, indented.
  if(NOT line MATCHES "^([A-Za-z0-9_/]+)\\.(  #.*)?$")
    continue()
  endif()
  set(suite "${CMAKE_MATCH_1}")
  string(APPEND script
         "add_test([=[${suite}]=] [=[${BINARY}]=] [=[--gtest_filter=${suite}.*]=])\n"
         # All of a suite's tests skipped (none passed) reads as skipped, not as passed.
         "set_tests_properties([=[${suite}]=] PROPERTIES TIMEOUT ${TIMEOUT}"
         " SKIP_REGULAR_EXPRESSION [=[\\[  PASSED  \\] 0 tests]=]")
  if(QUIET_LEAKS_PREFIX AND suite MATCHES "^${QUIET_LEAKS_PREFIX}")
    string(APPEND script " ENVIRONMENT ASAN_OPTIONS=detect_leaks=0")
  endif()
  string(APPEND script ")\n")
endforeach()
if(script STREQUAL "")
  message(FATAL_ERROR "${BINARY} lists no test suites")
endif()
file(WRITE "${OUTPUT}" "${script}")
