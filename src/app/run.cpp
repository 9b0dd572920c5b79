#include "app/run.h"

#include <array>
#include <exception>
#include <iostream>
#include <optional>

#include "app/options.h"
#include "app/state_json.h"
#include "game/game_state.h"
#include "game/start_game.h"
#include "pictures/gif_loader.h"
#include "platform/common/outputs.h"
#include "platform/common/screenshot.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/key_script.h"
#include "platform/headless/sound_outputs.h"
#include "runtime/files.h"
#include "runtime/machine.h"
#include "runtime/program.h"
#include "runtime/quote.h"
#include "runtime/result.h"
#include "runtime/screen.h"

namespace {

using runtime::Result;

constexpr int kExitDone = 0;
constexpr int kExitError = 1;
constexpr int kExitBadCommandLine = 2;
constexpr int kExitScriptEnded = 3;

int exitCodeOf(runtime::Ending ending) {
  switch (ending) {
    case runtime::Ending::Farewell:
    case runtime::Ending::WindowClosed:
      return kExitDone;
    case runtime::Ending::ScriptEnded:
      return kExitScriptEnded;
    case runtime::Ending::Error:
      break;
  }
  return kExitError;
}

// The readers and writers under the program name a file and its problem; what the program prints begins
// with its own name.
std::string named(const std::string& line) {
  return "chidon: " + line;
}

// Keeps the backend attached (and the tone log installed) for exactly as long as it lives.
class AttachedBackend {
 public:
  explicit AttachedBackend(runtime::Backend& backend) { runtime::attachBackend(backend); }
  ~AttachedBackend() {
    runtime::machine().speaker.toneLog = nullptr;
    runtime::detachBackend();
  }
  AttachedBackend(const AttachedBackend&) = delete;
  AttachedBackend& operator=(const AttachedBackend&) = delete;
};

// A fresh machine for a run with the data directory and the seed of the command line.
void prepareMachine(const std::string& dataDirectory, const std::optional<double>& seed) {
  runtime::resetMachine();
  runtime::machine().dataDirectory = dataDirectory;
  runtime::machine().seedOverride = seed;
}

// Plays the game until it ends, whichever way. An error report is printed, and the backend keeps it
// showing while the player reads it.
runtime::ProgramEnd playGame(GameState& state, runtime::Backend& backend) {
  runtime::ProgramEnd end;
  try {
    startGame(state);
  } catch (const runtime::ProgramEnd& ended) {
    end = ended;
  } catch (const std::exception& failure) {
    end = runtime::ProgramEnd{runtime::Ending::Error, failure.what()};
  }
  if (end.ending == runtime::Ending::Error) {
    std::cerr << named(end.message) << '\n';
    backend.showUntilDismissed();
  }
  return end;
}

// Standard input, a pipe as often as not, is read as far as a key script file may be long.
Result<std::string> readStandardInput() {
  std::string text;
  std::array<char, 1 << 16> buffer{};
  while (std::cin.read(buffer.data(), buffer.size()) || std::cin.gcount() > 0) {
    text.append(buffer.data(), static_cast<std::size_t>(std::cin.gcount()));
    if (text.size() > runtime::kLargestFileBytes) {
      return runtime::fail("-: the key script is larger than " +
                           std::to_string(runtime::kLargestFileBytes >> 20) + " MiB");
    }
  }
  return text;
}

// A key script file is read as the data files are: a regular file of a bounded size.
Result<std::string> readKeyScriptText(const std::string& name) {
  if (name == "-") return readStandardInput();
  const runtime::Result<std::vector<std::uint8_t>> bytes = runtime::readWholeFile(name);
  if (!bytes) return runtime::fail(bytes.error());
  return std::string(bytes->begin(), bytes->end());
}

// The events of --keys; none without it.
Result<std::vector<platform::headless::ScriptEvent>> readKeyScript(const std::optional<std::string>& name) {
  if (!name) return std::vector<platform::headless::ScriptEvent>{};
  const Result<std::string> text = readKeyScriptText(*name);
  if (!text) return runtime::fail(text.error());
  return platform::headless::parseKeyScript(*text, *name);
}

int runHeadless(const app::Options& options, const std::string& dataDirectory) {
  Result<std::vector<platform::headless::ScriptEvent>> script = readKeyScript(options.keys);
  if (!script) {
    std::cerr << named(script.error()) << '\n';
    return kExitBadCommandLine;
  }

  prepareMachine(dataDirectory, options.seed);
  std::vector<runtime::ToneLogEntry> tones;  // outlives the log that fills it
  platform::headless::HeadlessBackend backend(std::move(*script));
  const AttachedBackend attached(backend);
  if (options.tonesFile) {
    runtime::machine().speaker.toneLog = [&tones](const runtime::ToneLogEntry& entry) {
      tones.push_back(entry);
    };
  }

  GameState state;
  const runtime::ProgramEnd end = playGame(state, backend);
  int exitCode = exitCodeOf(end.ending);

  // The outputs are written whatever the ending; one that cannot be written fails the run.
  std::vector<std::string> errors = backend.shotErrors();
  const auto keep = [&errors](const Result<void>& written) {
    if (!written) errors.push_back(written.error());
  };
  if (options.stateFile)
    keep(platform::writeFile(*options.stateFile, app::stateJson(state, end.ending, backend.now())));
  if (options.shotFile) keep(platform::saveScreenshot(*options.shotFile, runtime::machine().video));
  if (options.tonesFile)
    keep(platform::writeFile(*options.tonesFile, platform::headless::formatToneLog(tones)));
  if (options.wavFile) {
    const std::vector<std::int16_t> samples = platform::headless::renderTimeline(runtime::machine().speaker);
    keep(platform::writeFile(*options.wavFile, platform::headless::wavFile(samples)));
  }
  for (const std::string& line : errors) std::cerr << named(line) << '\n';
  if (!errors.empty()) exitCode = kExitError;
  return exitCode;
}

int runWindow(const app::Options& options, const std::string& dataDirectory,
              const platform::WindowOpener& openWindow) {
  prepareMachine(dataDirectory, options.seed);
  Result<std::unique_ptr<runtime::Backend>> backend = openWindow(options.window);
  if (!backend) {
    std::cerr << backend.error() << '\n';
    return kExitError;
  }
  const AttachedBackend attached(**backend);
  GameState state;
  return exitCodeOf(playGame(state, **backend).ending);
}

// chidon picture FILE OUT.png: the game's own loader on a fresh graphics screen.
int drawPicture(const app::Options& options) {
  prepareMachine({}, std::nullopt);
  platform::headless::HeadlessBackend backend;
  const AttachedBackend attached(backend);
  try {
    Screen::setGraphicsMode();
    // The file as the user named it: the game's rule of adding ".gif" is for its own picture names.
    showPictureFile(options.pictureFile);
  } catch (const runtime::ProgramEnd& end) {
    std::cerr << named(end.message.empty() ? runtime::escaped(options.pictureFile) + ": not drawn"
                                           : end.message)
              << '\n';
    return kExitError;
  }
  const Result<void> saved = platform::saveScreenshot(options.pictureOutput, runtime::machine().video);
  if (!saved) {
    std::cerr << named(saved.error()) << '\n';
    return kExitError;
  }
  return kExitDone;
}

int run(const std::vector<std::string>& args, const platform::WindowOpener& openWindow) {
  const Result<app::Options> parsed = app::parseOptions(args);
  if (!parsed) {
    std::cerr << parsed.error() << '\n';
    return kExitBadCommandLine;
  }
  const app::Options& options = *parsed;
  switch (options.command) {
    case app::Options::Command::Help:
      std::cout << app::helpText();
      return kExitDone;
    case app::Options::Command::Version:
      std::cout << "chidon " << CHIDON_VERSION << '\n';
      return kExitDone;
    case app::Options::Command::Picture:
      return drawPicture(options);
    case app::Options::Command::Play:
      break;
  }
  const Result<std::string> dataDirectory =
      app::resolveDataDirectory(options.dataDirectory, {}, CHIDON_INSTALLED_DATA_DIR);
  if (!dataDirectory) {
    std::cerr << dataDirectory.error() << '\n';
    return kExitBadCommandLine;
  }
  // The one place the backend is chosen: the key script's virtual clock, or the executable's window.
  return options.headless ? runHeadless(options, *dataDirectory)
                          : runWindow(options, *dataDirectory, openWindow);
}

}  // namespace

int runChidon(const std::vector<std::string>& args, const platform::WindowOpener& openWindow) {
  // The last resort: whatever escapes is one line and exit code 1, never an abort.
  try {
    return run(args, openWindow);
  } catch (const runtime::ProgramEnd& end) {
    std::cerr << named(end.message.empty() ? "the program ended early" : end.message) << '\n';
    return exitCodeOf(end.ending);
  } catch (const std::exception& failure) {
    std::cerr << named(failure.what()) << '\n';
  } catch (...) {
    std::cerr << named("unexpected failure") << '\n';
  }
  return kExitError;
}
