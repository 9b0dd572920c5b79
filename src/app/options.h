#pragma once
// The command line: what the user asked for, checked before anything runs.

#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  enum class Command { Play, Picture, Help, Version };
  Command command = Command::Play;

  std::optional<std::string> dataDirectory;  // --data DIR
  std::optional<double> seed;                // --seed N

  // The window.
  bool fullscreen = false;
  int scale = 0;  // 0: one that fits the desktop
  bool mute = false;
  bool integerScale = false;

  // Headless runs.
  bool headless = false;
  std::optional<std::string> keys;  // a file, or "-" for standard input
  std::optional<std::string> stateFile;
  std::optional<std::string> shotFile;
  std::optional<std::string> tonesFile;
  std::optional<std::string> wavFile;

  // chidon picture FILE OUT.png
  std::string pictureFile;
  std::string pictureOutput;
};

struct ParsedOptions {
  Options options;
  std::string error;  // one line when the command line is bad (exit code 2); empty otherwise
};

// Reads the arguments after the program name; a repeated option, a missing value, an unknown option or
// one that belongs to the other mode (window or --headless) is an error.
ParsedOptions parseOptions(const std::vector<std::string>& args);

// What --help prints: every option, the keys of the game and of the window, and the exit codes.
std::string helpText();

// The data directory of a run: --data DIR when given (it must be a directory), else currentDirectory
// when it holds the data files (then the result is empty: bare names are opened where the program runs),
// else installedDirectory. error is set, and the result meaningless, when --data names no directory.
std::string resolveDataDirectory(const std::optional<std::string>& given, const std::string& currentDirectory,
                                 const std::string& installedDirectory, std::string& error);

}  // namespace app
