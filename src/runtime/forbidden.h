#pragma once
// Forced in front of every source of the game (see src/CMakeLists.txt). The game reaches files, time,
// randomness, output and the end of the program only through the runtime's services: a call that would
// go around them does not compile, and the name in the error says what to use instead
// ("'forbidden_fopen_use_TextFile_or_BinaryFile' is not a member of 'std'").
//
// Each forbidden name is a macro that renames it in the game's own source files only. Headers, the
// standard ones above all, keep every name as it is, so <memory>, <sstream> or <filesystem> compile in
// game code just as anywhere else (the game's own headers hold declarations only). A function's name
// is a function-like macro, so only a call fires: a field called time in a record is left alone.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
// The C library's headers undefine their names as macros when first included: they come before ours.
#include <cstdio>
#include <cstdlib>
#include <ctime>

// CHIDON_FORBIDDEN(name, instead): forbidden_NAME_INSTEAD where the macro is used in the source file
// being compiled (include level 0), the plain name inside any header. The level is told apart by
// pasting it onto CHIDON_PROBE_: only CHIDON_PROBE_0 is defined, and it shifts a 1 into the second place.
#define CHIDON_CAT(a, b) CHIDON_CAT_(a, b)
#define CHIDON_CAT_(a, b) a##b
#define CHIDON_SECOND(...) CHIDON_SECOND_(__VA_ARGS__)
#define CHIDON_SECOND_(a, b, ...) b
#define CHIDON_PROBE_0 ~, 1
#define CHIDON_IN_SOURCE_FILE CHIDON_SECOND(CHIDON_CAT(CHIDON_PROBE_, __INCLUDE_LEVEL__), 0, ~)
#define CHIDON_PICK_1(name, instead) forbidden_##name##_##instead
#define CHIDON_PICK_0(name, instead) name
#define CHIDON_FORBIDDEN(name, instead) CHIDON_CAT(CHIDON_PICK_, CHIDON_IN_SOURCE_FILE)(name, instead)

// Files: the game only reads them, through the runtime.
#define fopen(...) CHIDON_FORBIDDEN(fopen, use_TextFile_or_BinaryFile)(__VA_ARGS__)
#define freopen(...) CHIDON_FORBIDDEN(freopen, use_TextFile_or_BinaryFile)(__VA_ARGS__)
#define fclose(...) CHIDON_FORBIDDEN(fclose, use_TextFile_or_BinaryFile)(__VA_ARGS__)
#define fread(...) CHIDON_FORBIDDEN(fread, use_TextFile_or_BinaryFile)(__VA_ARGS__)
#define fwrite(...) CHIDON_FORBIDDEN(fwrite, the_game_writes_no_files)(__VA_ARGS__)
#define fgets(...) CHIDON_FORBIDDEN(fgets, use_TextFile_or_BinaryFile)(__VA_ARGS__)
#define fputs(...) CHIDON_FORBIDDEN(fputs, use_Screen_print)(__VA_ARGS__)
#define tmpfile(...) CHIDON_FORBIDDEN(tmpfile, the_game_writes_no_files)(__VA_ARGS__)
#define remove(...) \
  CHIDON_FORBIDDEN(remove, the_game_writes_no_files_for_a_container_use_std_erase)(__VA_ARGS__)
#define rename(...) CHIDON_FORBIDDEN(rename, the_game_writes_no_files)(__VA_ARGS__)
#define ifstream CHIDON_FORBIDDEN(ifstream, use_TextFile_or_BinaryFile)
#define ofstream CHIDON_FORBIDDEN(ofstream, the_game_writes_no_files)
#define fstream CHIDON_FORBIDDEN(fstream, use_TextFile_or_BinaryFile)

// Output and input: the machine's screen and keyboard.
#define puts(...) CHIDON_FORBIDDEN(puts, use_Screen_print)(__VA_ARGS__)
#define printf(...) CHIDON_FORBIDDEN(printf, use_Screen_print)(__VA_ARGS__)
#define fprintf(...) CHIDON_FORBIDDEN(fprintf, use_Screen_print_or_errorReport)(__VA_ARGS__)
#define sprintf(...) CHIDON_FORBIDDEN(sprintf, use_std_to_string)(__VA_ARGS__)
#define snprintf(...) CHIDON_FORBIDDEN(snprintf, use_std_to_string)(__VA_ARGS__)
#define cout CHIDON_FORBIDDEN(cout, use_Screen_print)
#define cerr CHIDON_FORBIDDEN(cerr, use_errorReport)
#define cin CHIDON_FORBIDDEN(cin, use_Keyboard_waitKey)

// Time and chance: the machine's clock and generator, so that a headless run repeats exactly.
#define time(...) CHIDON_FORBIDDEN(time, use_Clock_seconds)(__VA_ARGS__)
#define clock(...) CHIDON_FORBIDDEN(clock, use_Clock_seconds)(__VA_ARGS__)
#define sleep_for(...) CHIDON_FORBIDDEN(sleep_for, use_Clock_sleep)(__VA_ARGS__)
#define rand(...) CHIDON_FORBIDDEN(rand, use_Random_next)(__VA_ARGS__)
#define srand(...) CHIDON_FORBIDDEN(srand, use_Random_seed)(__VA_ARGS__)
#define chrono CHIDON_FORBIDDEN(chrono, use_Clock)
#define thread CHIDON_FORBIDDEN(thread, the_game_runs_on_one_thread)
#define random_device CHIDON_FORBIDDEN(random_device, use_Random)

// The end of the program, and the world outside the machine.
#define exit(...) CHIDON_FORBIDDEN(exit, use_endProgram_or_errorReport)(__VA_ARGS__)
#define abort(...) CHIDON_FORBIDDEN(abort, use_errorReport)(__VA_ARGS__)
#define getenv(...) CHIDON_FORBIDDEN(getenv, the_run_s_settings_come_from_the_command_line)(__VA_ARGS__)
#define system(...) CHIDON_FORBIDDEN(system, the_game_starts_no_programs)(__VA_ARGS__)
#define SDL_Init(...) CHIDON_FORBIDDEN(SDL_Init, the_game_sees_only_the_runtime)(__VA_ARGS__)
