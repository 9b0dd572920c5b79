#pragma once
// How a run ends. endProgram() and errorReport() unwind to main() with a ProgramEnd, which only main
// catches: every owner on the way releases what it holds. ProgramEnd is deliberately not a
// std::exception, so no catch-all for library errors swallows it.

#include <string>
#include <string_view>

namespace chidon {

namespace runtime {

enum class Ending {
  Farewell,      // the game ended normally (exit code 0)
  WindowClosed,  // the player closed the window (exit code 0)
  Error,         // an error report: a data file missing or short, a picture refused (exit code 1)
  ScriptEnded,   // headless: the game waits for a key and the key script has none left (exit code 3)
  Signal,        // SIGINT, SIGTERM or SIGHUP, or the display gone (exit code 128 + the signal's number)
};

struct ProgramEnd {
  Ending ending = Ending::Error;
  std::string message;  // the one-line report for Ending::Error; for Ending::Signal, what happened, if said
  int signal = 0;       // Ending::Signal: the signal's number
};

// A line as the program prints it: every message begins with the program's name ("chidon: "), once; a
// line that already begins with it is kept as it is. The readers and writers below the program name a
// file and its problem, and leave the name to this.
std::string withProgramName(std::string_view line);

}  // namespace runtime

// Ends the program normally.
[[noreturn]] void endProgram();

// Ends the program with an error report: "FILE: PROBLEM" written on the screen from the start of the
// cursor's row (the row below when the cursor stands inside one) and handed to main(), which prints it on
// standard error and exits with code 1. On the screen the report is broken into rows at its blanks, so
// no word is cut; a word wider than a row (a long path) is broken after a "/".
[[noreturn]] void errorReport(std::string_view file, std::string_view problem);
// The same for a report that is about no single file.
[[noreturn]] void errorReport(std::string_view line);

}  // namespace chidon
