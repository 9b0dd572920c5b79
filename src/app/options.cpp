#include "app/options.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "platform/common/decimal.h"
#include "platform/sdl/sdl_backend.h"

namespace app {
namespace {

using platform::sdl::kLargestScale;

// A decimal number with an optional sign and fraction: what --seed takes.
std::optional<double> parseNumber(const std::string& text) {
  std::string_view number = text;
  if (number.starts_with('+')) number.remove_prefix(1);
  return platform::parseDecimal(number);
}

std::optional<int> parseScale(const std::string& text) {
  int value = 0;
  const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || status != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value < 1 || value > kLargestScale) return std::nullopt;
  return value;
}

bool holdsDataFiles(const std::filesystem::path& directory) {
  std::error_code error;
  return std::filesystem::is_regular_file(directory / "start.txt", error) &&
         std::filesystem::is_regular_file(directory / "vemko.gif", error);
}

}  // namespace

ParsedOptions parseOptions(const std::vector<std::string>& args) {
  ParsedOptions parsed;
  Options& options = parsed.options;
  auto fail = [&parsed](const std::string& message) {
    parsed.error = "chidon: " + message + " (see chidon --help)";
    return parsed;
  };

  if (!args.empty() && args.front() == "picture") {
    if (args.size() != 3)
      return fail("picture takes a picture file and the PNG to write: chidon picture FILE OUT.png");
    options.command = Options::Command::Picture;
    options.pictureFile = args[1];
    options.pictureOutput = args[2];
    return parsed;
  }

  std::vector<std::string> seen;
  std::vector<std::string> headlessOnly;
  std::vector<std::string> windowOnly;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      options.command = Options::Command::Help;
      return parsed;
    }
    if (arg == "--version") {
      options.command = Options::Command::Version;
      return parsed;
    }
    for (const std::string& before : seen) {
      if (before == arg) return fail(arg + " is given twice");
    }
    if (arg.rfind("--", 0) == 0) seen.push_back(arg);

    // Options that take a value.
    std::optional<std::string>* text = nullptr;
    if (arg == "--data") text = &options.dataDirectory;
    if (arg == "--keys") text = &options.keys;
    if (arg == "--state") text = &options.stateFile;
    if (arg == "--shot") text = &options.shotFile;
    if (arg == "--tones") text = &options.tonesFile;
    if (arg == "--wav") text = &options.wavFile;
    const bool takesValue = text != nullptr || arg == "--seed" || arg == "--scale";
    if (takesValue && (i + 1 >= args.size() || args[i + 1].empty())) return fail(arg + " needs a value");
    if (takesValue && args[i + 1].rfind("--", 0) == 0)
      return fail(arg + " needs a value, not " + args[i + 1]);

    if (text != nullptr) {
      *text = args[++i];
      if (arg != "--data") headlessOnly.push_back(arg);
    } else if (arg == "--seed") {
      const std::optional<double> seed = parseNumber(args[++i]);
      if (!seed) return fail("--seed needs a number, not \"" + args[i] + "\"");
      options.seed = seed;
    } else if (arg == "--scale") {
      const std::optional<int> scale = parseScale(args[++i]);
      if (!scale) {
        return fail("--scale needs a whole number from 1 to " + std::to_string(kLargestScale) + ", not \"" +
                    args[i] + "\"");
      }
      options.scale = *scale;
      windowOnly.push_back(arg);
    } else if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--fullscreen") {
      options.fullscreen = true;
      windowOnly.push_back(arg);
    } else if (arg == "--mute") {
      options.mute = true;
      windowOnly.push_back(arg);
    } else if (arg == "--integer-scale") {
      options.integerScale = true;
      windowOnly.push_back(arg);
    } else if (arg.rfind("-", 0) == 0) {
      return fail("unknown option " + arg);
    } else {
      return fail("unexpected argument \"" + arg + "\"");
    }
  }
  if (!options.headless && !headlessOnly.empty()) return fail(headlessOnly.front() + " needs --headless");
  if (options.headless && !windowOnly.empty())
    return fail(windowOnly.front() + " is for the window, not --headless");
  return parsed;
}

std::string helpText() {
  return R"(chidon: a Hebrew quiz game for two players

Usage:
  chidon [--data DIR] [--fullscreen] [--scale N] [--integer-scale] [--mute] [--seed N]
  chidon --headless [--data DIR] [--keys FILE|-] [--seed N] [--state FILE] [--shot FILE]
                    [--tones FILE] [--wav FILE]
  chidon picture FILE OUT.png
  chidon --help | --version

Options:
  --data DIR       the directory of the data files (default: the current directory when it holds
                   them, else the installed data)
  --seed N         seed the random draw with N instead of the clock
  --fullscreen     start in full screen
  --scale N        window size N x 320x240 (1 to 16; default: fits the desktop)
  --integer-scale  scale by whole multiples only (square pixels)
  --mute           start with the sound off
  --headless       no window and no sound device: play a key script on a virtual clock
  --keys FILE|-    the key script (- reads standard input); without it no key is pressed
  --state FILE     write the game state as JSON at the end of the run
  --shot FILE      save the screen as PNG at the end of the run
  --tones FILE     write one line per tone or pause: queued time, start time, Hz, seconds
  --wav FILE       write the speaker's sound as a mono 16-bit WAV
  picture FILE OUT.png
                   draw the GIF picture FILE as the game does and save the screen as PNG
  --help           show this text
  --version        show the version

Key scripts: tokens separated by blanks; # starts a comment; +S waits S seconds; <shot:FILE>
saves a screenshot; any other token is typed key by key, with <enter> <esc> <backspace> <tab>
<space> <lt> <plus> <hash> for those keys and Hebrew letters typed as themselves.

Keys of the game:
  F                at the greeting shows the instructions; any other key goes on
  letters          in the names are typed as Hebrew letters; space, hyphen, Backspace, Enter
  digits           the stake, with Backspace and Enter
  1 to 4           the topic, then the answer
  Esc              at the stake, the topic menu or a question ends the game
  any key          leaves the instructions, the victory and the farewell screens
Keys of the window:
  F11, Alt+Enter   full screen on and off
  F12              save a screenshot (PNG) in the directory chidon was started from
  F10              sound off and on
  F8, F9           sound softer, louder

Exit codes:
  0  the game ended (farewell screen) or the window was closed
  1  an error: a data file missing or broken, a picture refused, no display
  2  a bad command line or a broken key script
  3  headless: the game waits for a key and the key script has none left
)";
}

std::string resolveDataDirectory(const std::optional<std::string>& given, const std::string& currentDirectory,
                                 const std::string& installedDirectory, std::string& error) {
  error.clear();
  if (given) {
    std::error_code code;
    if (!std::filesystem::is_directory(*given, code)) {
      error = "chidon: --data " + *given + ": not a directory";
      return {};
    }
    return *given;
  }
  if (holdsDataFiles(currentDirectory.empty() ? std::filesystem::path(".")
                                              : std::filesystem::path(currentDirectory)))
    return {};
  return installedDirectory;
}

}  // namespace app
