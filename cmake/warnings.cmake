# The warning set, as errors when CHIDON_WERROR is on (make's targets turn it on; a plain cmake build
# leaves it off, so that a newer compiler's new warnings never stop someone from building the game).
add_library(chidon_warnings INTERFACE)
target_compile_options(chidon_warnings INTERFACE -Wall -Wextra -Wpedantic -Wsign-conversion
                                                 $<$<BOOL:${CHIDON_WERROR}>:-Werror>)

# Every target of the project links chidon_options: the warning set, and the sanitizers when asked for.
add_library(chidon_options INTERFACE)
target_link_libraries(chidon_options INTERFACE chidon_warnings)
if(CHIDON_SANITIZE)
  target_compile_options(chidon_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                  -fno-sanitize-recover=undefined)
  target_link_options(chidon_options INTERFACE -fsanitize=address,undefined)
endif()
# The fuzz build: every library is instrumented for libFuzzer's coverage, and indexing is checked, so a
# write past an array inside a larger record is caught as well as one past the heap. A target with the
# property CHIDON_NO_COVERAGE (the test programs: no fuzzer runs them) is compiled without the coverage,
# which is a fifth of its compile.
if(CHIDON_FUZZ)
  set(covered $<NOT:$<BOOL:$<TARGET_PROPERTY:CHIDON_NO_COVERAGE>>>)
  target_compile_options(chidon_options INTERFACE $<${covered}:-fsanitize=fuzzer-no-link>
                         $<${covered}:-fsanitize-coverage-ignorelist=${CMAKE_SOURCE_DIR}/fuzz/coverage-ignore.txt>)
  target_compile_definitions(chidon_options INTERFACE _GLIBCXX_ASSERTIONS)
endif()
