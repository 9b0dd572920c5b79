#include "app/run.h"

#include <array>
#include <exception>
#include <iostream>
#include <optional>

#include "app/data_directory.h"
#include "app/options.h"
#include "app/play.h"
#include "app/state_json.h"
#include "game/game_state.h"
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

using app::named;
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

// Every message the program prints is one line that begins with its name, once (app::named).
void say(const std::string& line) {
  std::cerr << app::named(line) << '\n';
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

// Where a run's data is, and the report for a run that has none.
struct DataChoice {
  std::string directory;
  std::optional<std::string> missing;
};

int runHeadless(const app::Options& options, const DataChoice& data) {
  Result<std::vector<platform::headless::ScriptEvent>> script = readKeyScript(options.keys);
  if (!script) {
    say(script.error());
    return kExitBadCommandLine;
  }

  prepareMachine(data.directory, options.seed);
  std::vector<runtime::ToneLogEntry> tones;  // outlives the log that fills it
  platform::headless::HeadlessBackend backend(std::move(*script));
  const AttachedBackend attached(backend);
  if (options.tonesFile) {
    runtime::machine().speaker.toneLog = [&tones](const runtime::ToneLogEntry& entry) {
      tones.push_back(entry);
    };
  }

  GameState state;
  const runtime::ProgramEnd end = app::playGame(state, backend, say, data.missing);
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
  for (const std::string& line : errors) say(line);
  if (!errors.empty()) exitCode = kExitError;
  if (exitCode == kExitScriptEnded) {
    say("the key script ended while the game waited for a key (virtual time " +
        platform::decimal(backend.now()) + " s)");
  }
  return exitCode;
}

int runWindow(const app::Options& options, const DataChoice& data, const platform::WindowOpener& openWindow) {
  prepareMachine(data.directory, options.seed);
  Result<std::unique_ptr<runtime::Backend>> backend = openWindow(options.window);
  if (!backend) {
    say(backend.error());
    return kExitError;
  }
  const AttachedBackend attached(**backend);
  GameState state;
  return exitCodeOf(app::playGame(state, **backend, say, data.missing).ending);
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
    say(end.message.empty() ? runtime::escaped(options.pictureFile) + ": not drawn" : end.message);
    return kExitError;
  }
  const Result<void> saved = platform::saveScreenshot(options.pictureOutput, runtime::machine().video);
  if (!saved) {
    say(saved.error());
    return kExitError;
  }
  return kExitDone;
}

int run(const std::vector<std::string>& args, const platform::WindowOpener& openWindow) {
  const Result<app::Options> parsed = app::parseOptions(args);
  if (!parsed) {
    say(parsed.error());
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
  const std::vector<std::string> besideProgram = app::dataBesideProgram();
  const Result<std::string> dataDirectory =
      app::resolveDataDirectory(options.dataDirectory, {}, besideProgram);
  if (!dataDirectory) {
    say(dataDirectory.error());
    return kExitBadCommandLine;
  }
  const DataChoice data{*dataDirectory, app::missingDataReport(options.dataDirectory, {}, besideProgram)};
  // The one place the backend is chosen: the key script's virtual clock, or the executable's window.
  return options.headless ? runHeadless(options, data) : runWindow(options, data, openWindow);
}

}  // namespace

int runChidon(const std::vector<std::string>& args, const platform::WindowOpener& openWindow) {
  // The last resort: whatever escapes is one line and exit code 1, never an abort.
  try {
    return run(args, openWindow);
  } catch (const runtime::ProgramEnd& end) {
    say(end.message.empty() ? "the program ended early" : end.message);
    return exitCodeOf(end.ending);
  } catch (const std::exception& failure) {
    say(failure.what());
  } catch (...) {
    say("unexpected failure");
  }
  return kExitError;
}
