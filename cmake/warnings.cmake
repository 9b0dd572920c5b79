# Every target of the project links chidon_options: the warning set, and the sanitizers when asked for.
add_library(chidon_options INTERFACE)
target_compile_options(chidon_options INTERFACE -Wall -Wextra -Wpedantic)
if(CHIDON_SANITIZE)
  target_compile_options(chidon_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                  -fno-sanitize-recover=undefined)
  target_link_options(chidon_options INTERFACE -fsanitize=address,undefined)
endif()
