#pragma once
// The command line: what the user asked for, checked before anything runs.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/common/window.h"
#include "runtime/result.h"

namespace chidon::app {

struct Options {
  enum class Command { Play, Picture, Help, Version };
  Command command = Command::Play;

  std::optional<std::string> dataDirectory;  // --data DIR, or --data SET: a question set
  std::optional<std::string> questionSet;    // SET.chidon or FILE.csv, the one argument: over --data DIR
  std::optional<double> seed;                // --seed N
  // The teacher's settings: they win over a set's and a key script's.
  std::optional<std::int16_t> seconds;  // --seconds N
  bool showAnswer = false;              // --show-answer

  platform::WindowOptions window;         // --fullscreen, --scale N, --mute, --integer-scale
  std::optional<std::string> replayFile;  // --replay FILE: a key script played in the window

  // Both kinds of run.
  std::optional<std::string> recordFile;  // --record FILE: the keys the game takes, as a key script
  std::optional<std::string> stateFile;   // "-": standard output
  std::optional<std::string> shotFile;

  // Headless runs.
  bool headless = false;
  std::optional<std::string> keys;  // a file, or "-" for standard input
  std::optional<std::string> tonesFile;
  std::optional<std::string> wavFile;
  std::optional<std::string> videoFile;      // --video FILE.gif
  std::optional<std::string> shotDirectory;  // --shot-dir DIR: where the key script's shots may go too

  // chidon picture FILE OUT.png
  std::string pictureFile;
  std::string pictureOutput;
};

// Reads the arguments after the program name; a repeated option, a missing value, an unknown option or
// one that belongs to the other mode (window or --headless) fails with one line for exit code 2.
runtime::Result<Options> parseOptions(const std::vector<std::string>& args);

// What --help prints: every option, the keys of the game and of the window, and the exit codes.
std::string helpText();

}  // namespace chidon::app
