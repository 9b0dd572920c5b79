# Every target of the project links chidon_options: the warning set, and the sanitizers when asked for.
add_library(chidon_options INTERFACE)
target_compile_options(chidon_options INTERFACE -Wall -Wextra -Wpedantic)
if(CHIDON_SANITIZE)
  target_compile_options(chidon_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                  -fno-sanitize-recover=undefined)
  target_link_options(chidon_options INTERFACE -fsanitize=address,undefined)
endif()
# The fuzz build: every library is instrumented for libFuzzer's coverage, and indexing is checked, so a
# write past an array inside a larger record is caught as well as one past the heap.
if(CHIDON_FUZZ)
  target_compile_options(chidon_options INTERFACE -fsanitize=fuzzer-no-link
                                                  -fsanitize-coverage-ignorelist=${CMAKE_SOURCE_DIR}/fuzz/coverage-ignore.txt)
  target_compile_definitions(chidon_options INTERFACE _GLIBCXX_ASSERTIONS)
endif()
