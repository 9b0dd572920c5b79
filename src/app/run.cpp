#include "app/run.h"

#include <exception>
#include <iostream>
#include <iterator>
#include <optional>

#include "app/options.h"
#include "app/state_json.h"
#include "game/game_state.h"
#include "game/start_game.h"
#include "pictures/gif_loader.h"
#include "platform/common/screenshot.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/key_script.h"
#include "platform/headless/sound_outputs.h"
#include "platform/sdl/sdl_backend.h"
#include "runtime/files.h"
#include "runtime/machine.h"
#include "runtime/program.h"
#include "runtime/screen.h"

namespace {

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

// Plays the game until it ends, whichever way.
runtime::ProgramEnd playGame(GameState& state) {
  try {
    startGame(state);
  } catch (const runtime::ProgramEnd& end) {
    return end;
  } catch (const std::exception& failure) {
    return runtime::ProgramEnd{runtime::Ending::Error, std::string("chidon: ") + failure.what()};
  }
}

std::optional<std::string> readKeyScriptText(const std::string& name) {
  if (name == "-") {
    return std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  }
  const runtime::Result<std::vector<std::uint8_t>> bytes = runtime::readWholeFile(name);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

int runHeadless(const app::Options& options, const std::string& dataDirectory) {
  platform::headless::KeyScript script;
  if (options.keys) {
    const std::optional<std::string> text = readKeyScriptText(*options.keys);
    if (!text) {
      std::cerr << "chidon: " << *options.keys << ": the key script cannot be read\n";
      return kExitBadCommandLine;
    }
    script = platform::headless::parseKeyScript(*text, *options.keys);
    if (!script.error.empty()) {
      std::cerr << script.error << '\n';
      return kExitBadCommandLine;
    }
  }

  prepareMachine(dataDirectory, options.seed);
  std::vector<runtime::ToneLogEntry> tones;  // outlives the log that fills it
  platform::headless::HeadlessBackend backend(std::move(script.events));
  const AttachedBackend attached(backend);
  if (options.tonesFile) {
    runtime::machine().speaker.toneLog = [&tones](const runtime::ToneLogEntry& entry) {
      tones.push_back(entry);
    };
  }

  GameState state;
  const runtime::ProgramEnd end = playGame(state);
  int exitCode = exitCodeOf(end.ending);
  if (end.ending == runtime::Ending::Error) std::cerr << end.message << '\n';

  // The outputs are written whatever the ending; one that cannot be written fails the run.
  std::vector<std::string> errors = backend.shotErrors();
  std::string error;
  if (options.stateFile && !platform::headless::writeFile(
                               *options.stateFile, app::stateJson(state, end.ending, backend.now()), error)) {
    errors.push_back(error);
  }
  if (options.shotFile && !platform::saveScreenshot(*options.shotFile, runtime::machine().video, error)) {
    errors.push_back(error);
  }
  if (options.tonesFile &&
      !platform::headless::writeFile(*options.tonesFile, platform::headless::formatToneLog(tones), error)) {
    errors.push_back(error);
  }
  if (options.wavFile) {
    const std::vector<std::int16_t> samples = platform::headless::renderTimeline(runtime::machine().speaker);
    if (!platform::headless::writeFile(*options.wavFile, platform::headless::wavFile(samples), error)) {
      errors.push_back(error);
    }
  }
  for (const std::string& line : errors) std::cerr << line << '\n';
  if (!errors.empty()) exitCode = kExitError;
  return exitCode;
}

int runWindow(const app::Options& options, const std::string& dataDirectory) {
  prepareMachine(dataDirectory, options.seed);
  platform::sdl::Options window;
  window.fullscreen = options.fullscreen;
  window.scale = options.scale;
  window.mute = options.mute;
  window.integerScale = options.integerScale;
  std::string whyNot;
  std::unique_ptr<runtime::Backend> backend = platform::sdl::open(window, whyNot);
  if (!backend) {
    std::cerr << whyNot << '\n';
    return kExitError;
  }
  const AttachedBackend attached(*backend);
  GameState state;
  const runtime::ProgramEnd end = playGame(state);
  if (end.ending == runtime::Ending::Error) {
    std::cerr << end.message << '\n';
    platform::sdl::showUntilDismissed(*backend);
  }
  return exitCodeOf(end.ending);
}

// chidon picture FILE OUT.png: the game's own loader on a fresh graphics screen.
int drawPicture(const app::Options& options) {
  prepareMachine({}, std::nullopt);
  platform::headless::HeadlessBackend backend;
  const AttachedBackend attached(backend);
  try {
    Screen::setGraphicsMode();
    showPicture(options.pictureFile);
  } catch (const runtime::ProgramEnd& end) {
    std::cerr << (end.message.empty() ? options.pictureFile + ": not drawn" : end.message) << '\n';
    return kExitError;
  }
  std::string error;
  if (!platform::saveScreenshot(options.pictureOutput, runtime::machine().video, error)) {
    std::cerr << error << '\n';
    return kExitError;
  }
  return kExitDone;
}

int run(const std::vector<std::string>& args) {
  const app::ParsedOptions parsed = app::parseOptions(args);
  if (!parsed.error.empty()) {
    std::cerr << parsed.error << '\n';
    return kExitBadCommandLine;
  }
  const app::Options& options = parsed.options;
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
  std::string error;
  const std::string dataDirectory =
      app::resolveDataDirectory(options.dataDirectory, {}, CHIDON_INSTALLED_DATA_DIR, error);
  if (!error.empty()) {
    std::cerr << error << '\n';
    return kExitBadCommandLine;
  }
  return options.headless ? runHeadless(options, dataDirectory) : runWindow(options, dataDirectory);
}

}  // namespace

int runChidon(const std::vector<std::string>& args) {
  // The last resort: whatever escapes is one line and exit code 1, never an abort.
  try {
    return run(args);
  } catch (const runtime::ProgramEnd& end) {
    std::cerr << (end.message.empty() ? "chidon: the program ended early" : end.message) << '\n';
    return exitCodeOf(end.ending);
  } catch (const std::exception& failure) {
    std::cerr << "chidon: " << failure.what() << '\n';
  } catch (...) {
    std::cerr << "chidon: unexpected failure\n";
  }
  return kExitError;
}
