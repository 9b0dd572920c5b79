# Lists the tests of every test program and fails on a parameterised case that is named by its index
# ("Cases/Suite.Test/3") or shown as the bytes of its parameter ("GetParam() = 72-byte object <...>"):
# such names change from build to build and say nothing of the rule the case checks.
#   cmake "-DPROGRAMS=a;b;c" -P test_names.cmake

set(bad "")
foreach(program ${PROGRAMS})
  execute_process(COMMAND ${program} --gtest_list_tests RESULT_VARIABLE result OUTPUT_VARIABLE listing
                  ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${program} --gtest_list_tests failed (${result}):\n${errors}")
  endif()
  string(REPLACE "\n" ";" lines "${listing}")
  set(suite "")
  foreach(line ${lines})
    if(line MATCHES "^[^ ]")
      string(REGEX REPLACE "[ ].*" "" suite "${line}")
    elseif(line MATCHES "/[0-9]+( |$)" OR line MATCHES "-byte object <")
      string(STRIP "${line}" shown)
      string(APPEND bad "  ${suite}${shown}\n")
    endif()
  endforeach()
endforeach()
if(NOT bad STREQUAL "")
  message(FATAL_ERROR "Cases named by their index or shown as bytes; give each case a rule, a name "
                      "generator (fixtures/case_names.h) and a PrintTo:\n${bad}")
endif()
