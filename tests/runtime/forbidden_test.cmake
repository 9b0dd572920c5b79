# Game code compiled as the game is (runtime/forbidden.h forced in front): every standard header still
# compiles, and each call around the runtime is refused with an error that names what to use instead.
# Run by CTest as: cmake -DCXX=compiler -DCXX_ID=GNU|Clang -DSOURCE_DIR=tree -DWORK_DIR=scratch -P ...

set(failures "")
# Every error is wanted, not the first twenty.
set(all_errors -fmax-errors=0)
if(CXX_ID MATCHES "Clang")
  set(all_errors -ferror-limit=0)
endif()

# Compiles the game source CODE in FILE the game's way; sets `status` and `output` in the caller.
function(compile_game_source file code)
  file(WRITE "${WORK_DIR}/${file}" "${code}\n")
  # The C locale keeps the compiler's quotes plain.
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C
            "${CXX}" -std=c++20 -Wall -Wextra -Wpedantic -fsyntax-only ${all_errors}
            -include "${SOURCE_DIR}/src/runtime/forbidden.h" -I "${SOURCE_DIR}/src" -I "${WORK_DIR}"
            "${WORK_DIR}/${file}"
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  set(status "${result}" PARENT_SCOPE)
  set(output "${out}" PARENT_SCOPE)
endfunction()

file(MAKE_DIRECTORY "${WORK_DIR}")
# A stand-in for the window library's header: a header keeps the name, the call in game code does not.
file(WRITE "${WORK_DIR}/window_library.h" "int SDL_Init(unsigned flags);\n")

# compiles(RULE CODE): CODE, a source file of its own, compiles without a warning.
function(compiles rule code)
  string(MAKE_C_IDENTIFIER "${rule}" stem)
  compile_game_source("${stem}.cpp" "${code}")
  if(NOT status EQUAL 0 OR output MATCHES "warning")
    set(failures "${failures}\n${rule}: expected to compile cleanly:\n${output}" PARENT_SCOPE)
  endif()
endfunction()

# refused(RULE NAME INSTEAD CODE): CODE does not compile, and its error names forbidden_NAME_INSTEAD.
# The refused cases share one source file (one compiler run), each in a namespace of its own; the
# compiler reports every error, and each case's is the first name quoted on its error line.
set(refused_source "#include <cstdio>\n#include <cstdlib>\n#include <ctime>\n#include <chrono>\n")
string(APPEND refused_source "#include <fstream>\n#include <iostream>\n#include <random>\n#include <thread>\n")
string(APPEND refused_source "#include \"window_library.h\"\n")
set(refused_rules "")
function(refused rule name instead code)
  list(LENGTH refused_rules n)
  set(refused_source "${refused_source}namespace case${n} {\n${code}\n}\n" PARENT_SCOPE)
  list(APPEND refused_rules "${rule}")
  set(refused_rules "${refused_rules}" PARENT_SCOPE)
  set(refused_${n} "forbidden_${name}_${instead}" PARENT_SCOPE)
endfunction()

# The headers declare and call the forbidden names themselves: they must keep them.
compiles("every standard header compiles in game code" [[
#include <algorithm>
#include <any>
#include <atomic>
#include <bit>
#include <bitset>
#include <charconv>
#include <chrono>
#include <compare>
#include <complex>
#include <concepts>
#include <condition_variable>
#include <deque>
#include <exception>
#include <filesystem>
#include <forward_list>
#include <fstream>
#include <functional>
#include <future>
#include <iomanip>
#include <iostream>
#include <iterator>
#include <limits>
#include <list>
#include <locale>
#include <map>
#include <memory>
#include <mutex>
#include <numbers>
#include <numeric>
#include <queue>
#include <random>
#include <ranges>
#include <regex>
#include <set>
#include <sstream>
#include <stack>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
int lengthOf(int value) {
  const auto number = std::make_unique<int>(value);
  std::ostringstream text;
  text << *number;
  std::vector<int> digits{1, 2, 1};
  std::erase(digits, 2);
  return static_cast<int>(text.str().size() + std::filesystem::path("a/b").string().size() + digits.size());
}]])
compiles("the game's own headers compile after it" [[
#include "runtime/clock.h"
#include "runtime/keyboard.h"
#include "runtime/program.h"
#include "runtime/random.h"
#include "runtime/screen.h"
#include "runtime/text_file.h"]])
compiles("a name that is not a call is left alone" [[
struct Lap {
  double time = 0;
  int remove = 0;
};
double total(const Lap& lap) { return lap.time + lap.remove; }]])

# Each forbidden name, with the service the error points to.
refused("fopen opens a file" fopen use_TextFile_or_BinaryFile [[void f() { std::fopen("a", "r"); }]])
refused("freopen opens a file" freopen use_TextFile_or_BinaryFile [[void f() { std::freopen("a", "r", stdin); }]])
refused("fclose closes one" fclose use_TextFile_or_BinaryFile [[void f(std::FILE* file) { std::fclose(file); }]])
refused("fread reads one" fread use_TextFile_or_BinaryFile [[void f(std::FILE* file, char* into) { std::fread(into, 1, 1, file); }]])
refused("fgets reads a line" fgets use_TextFile_or_BinaryFile [[void f(std::FILE* file, char* into) { std::fgets(into, 2, file); }]])
refused("fwrite writes one" fwrite the_game_writes_no_files [[void f(std::FILE* file) { std::fwrite("a", 1, 1, file); }]])
refused("tmpfile makes one" tmpfile the_game_writes_no_files [[void f() { std::tmpfile(); }]])
refused("remove deletes one" remove the_game_writes_no_files_for_a_container_use_std_erase [[void f() { std::remove("a"); }]])
refused("std::remove is the same name" remove the_game_writes_no_files_for_a_container_use_std_erase [[void f(std::vector<int>& v) { v.erase(std::remove(v.begin(), v.end(), 1), v.end()); }]])
refused("rename moves one" rename the_game_writes_no_files [[void f() { std::rename("a", "b"); }]])
refused("an input file stream" ifstream use_TextFile_or_BinaryFile [[void f() { std::ifstream in("a"); }]])
refused("an output file stream" ofstream the_game_writes_no_files [[void f() { std::ofstream out("a"); }]])
refused("a file stream" fstream use_TextFile_or_BinaryFile [[void f() { std::fstream file("a"); }]])
refused("puts prints" puts use_Screen_print [[void f() { std::puts("a"); }]])
refused("fputs prints" fputs use_Screen_print [[void f() { std::fputs("a", stdout); }]])
refused("printf prints" printf use_Screen_print [[void f() { std::printf("a"); }]])
refused("fprintf prints" fprintf use_Screen_print_or_errorReport [[void f() { std::fprintf(stderr, "a"); }]])
refused("sprintf formats" sprintf use_std_to_string [[void f(char* into) { std::sprintf(into, "%d", 1); }]])
refused("snprintf formats" snprintf use_std_to_string [[void f(char* into) { std::snprintf(into, 2, "%d", 1); }]])
refused("standard output" cout use_Screen_print [[void f() { std::cout << 1; }]])
refused("standard error" cerr use_errorReport [[void f() { std::cerr << 1; }]])
refused("standard input" cin use_Keyboard_waitKey [[void f(int& into) { std::cin >> into; }]])
refused("time reads the real clock" time use_Clock_seconds [[void f() { std::time(nullptr); }]])
refused("clock reads the processor's" clock use_Clock_seconds [[void f() { std::clock(); }]])
refused("the chrono clocks" chrono use_Clock [[void f() { std::chrono::steady_clock::now(); }]])
refused("sleep_for waits in real time" sleep_for use_Clock_sleep [[void f() { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }]])
refused("a thread" thread the_game_runs_on_one_thread [[void f() { std::thread([] {}).join(); }]])
refused("rand draws outside the machine" rand use_Random_next [[int f() { return std::rand(); }]])
refused("srand seeds it" srand use_Random_seed [[void f() { std::srand(1); }]])
refused("random_device" random_device use_Random [[unsigned f() { std::random_device device; return device(); }]])
refused("exit ends the program without unwinding" exit use_endProgram_or_errorReport [[void f() { std::exit(1); }]])
refused("abort too" abort use_errorReport [[void f() { std::abort(); }]])
refused("getenv reads the environment" getenv the_run_s_settings_come_from_the_command_line [[void f() { std::getenv("HOME"); }]])
refused("system starts a program" system the_game_starts_no_programs [[void f() { std::system("ls"); }]])
refused("the window library" SDL_Init the_game_sees_only_the_runtime [[void f() { SDL_Init(0); }]])


compile_game_source("refused.cpp" "${refused_source}")
if(status EQUAL 0)
  string(APPEND failures "\nthe forbidden calls compiled")
endif()
list(LENGTH refused_rules count)
math(EXPR last "${count} - 1")
foreach(n RANGE ${last})
  list(GET refused_rules ${n} rule)
  # Two cases may share a name: each needs an error of its own.
  string(REGEX MATCHALL "error: [^'\n]*'[^'\n]*${refused_${n}}'" errors "${output}")
  list(LENGTH errors found)
  set(wanted 0)
  foreach(m RANGE ${last})
    if(refused_${m} STREQUAL refused_${n})
      math(EXPR wanted "${wanted} + 1")
    endif()
  endforeach()
  if(found LESS wanted)
    string(APPEND failures "\n${rule}: no error names ${refused_${n}}")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "game code boundary:${failures}\ncompiler output of the forbidden calls:\n${output}")
endif()
message(STATUS "game code boundary: ${count} forbidden calls refused, the headers compile")
