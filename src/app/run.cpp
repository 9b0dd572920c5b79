#include "app/run.h"

#include <array>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <system_error>
#include <variant>

#include "app/data_directory.h"
#include "app/exit_codes.h"
#include "app/options.h"
#include "app/output_checks.h"
#include "app/play.h"
#include "app/recorded_data.h"
#include "app/set_report.h"
#include "app/state_json.h"
#include "game/game_state.h"
#include "pictures/gif_loader.h"
#include "platform/common/outputs.h"
#include "platform/common/screenshot.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/sound_outputs.h"
#include "platform/headless/video.h"
#include "runtime/files.h"
#include "runtime/machine.h"
#include "runtime/output/output_file.h"
#include "runtime/output/quote.h"
#include "runtime/program.h"
#include "runtime/result.h"
#include "runtime/screen.h"
#include "runtime/signals.h"
#include "script/key_recorder.h"
#include "script/key_script.h"
#include "script/replay.h"
#include "sets/set_name.h"

namespace chidon::app {

namespace {

using runtime::Result;

using app::kExitBadCommandLine;
using app::kExitDone;
using app::kExitError;
using app::kExitScriptEnded;

int exitCodeOf(const runtime::ProgramEnd& end) {
  switch (end.ending) {
    case runtime::Ending::Farewell:
    case runtime::Ending::WindowClosed:
      return kExitDone;
    case runtime::Ending::ScriptEnded:
      return kExitScriptEnded;
    case runtime::Ending::Signal:
      return runtime::exitCodeOfSignal(end.signal);
    case runtime::Ending::Error:
      break;
  }
  return kExitError;
}

// Every message the program prints is one line on standard error that begins with its name, once.
void printMessage(const std::string& line) {
  std::cerr << runtime::withProgramName(line) << '\n';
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

// Where a run's data is, how its reports name it when the run took it unasked, and the report for a run
// that has none; with a question set, the set and its files.
struct DataChoice {
  std::string directory;
  std::string place;
  std::optional<std::string> missing;
  std::string setPath;                     // the question set played; empty for a data directory alone
  runtime::FileLayer layer;                // the set's files
  QuizSettings setSettings;                // the set's own
  std::optional<sets::SetReport> refused;  // a set with problems: what the window shows
};

// A fresh machine for a run with the data directory, a set's files and the seed of the command line.
void prepareMachine(const DataChoice& data, const std::optional<double>& seed) {
  runtime::resetMachine();
  runtime::machine().dataDirectory = data.directory;
  runtime::machine().dataPlace = data.place;
  runtime::machine().dataLayer = data.layer;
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

// The key script of --keys or --replay, checked whole before anything runs (its shots by shotRule, when
// there is one); an empty one without it.
Result<script::CheckedKeyScript> readKeyScript(const std::optional<std::string>& name,
                                               const script::ShotRule& shotRule = {}) {
  if (!name) return script::CheckedKeyScript{};
  Result<std::string> text = readKeyScriptText(*name);
  if (!text) return runtime::fail(text.error());
  return script::checkKeyScript(std::move(*text), *name, shotRule);
}

// Every output of the run checked before any is opened: the line and the exit code of the first that
// cannot be (2 for an output onto an input or another output, 1 for one that cannot be written where it
// stands); nothing when all can be.
struct Refusal {
  std::string line;
  int exitCode = kExitError;
};
std::optional<Refusal> refusedOutput(const std::vector<app::RunFile>& outputs,
                                     const std::vector<app::RunFile>& inputs) {
  if (const Result<void> apart = app::checkOutputsApart(outputs, inputs); !apart)
    return Refusal{apart.error(), kExitBadCommandLine};
  if (const Result<void> writable = app::checkOutputsWritable(outputs); !writable)
    return Refusal{writable.error(), kExitError};
  return std::nullopt;
}

// The file of a key script named by its file name alone: what a recording says of it.
std::string fileNameOf(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

// The start-up's seed: --seed, else the key script's <seed:N>, else none (the clock's). A --seed that
// replaces another seed of the script is said, since the run then plays a different game.
std::optional<double> runSeed(const std::optional<double>& given, const std::optional<double>& scripted) {
  if (given && scripted && *given != *scripted) {
    printMessage("--seed " + platform::decimal(*given) + " replaces the key script's seed " +
                 platform::decimal(*scripted));
  }
  return given ? given : scripted;
}

// The teacher's settings of a run: the command line's, else the key script's. A --seconds that replaces
// the script's is said, as a --seed is.
QuizSettings runSettings(const app::Options& options, const script::ScriptSettings& scripted) {
  QuizSettings settings;
  if (options.seconds && scripted.seconds && *options.seconds != *scripted.seconds) {
    printMessage("--seconds " + std::to_string(*options.seconds) + " replaces the key script's seconds " +
                 std::to_string(*scripted.seconds));
  }
  if (options.seconds) {
    settings.seconds = options.seconds;
  } else if (scripted.seconds) {
    settings.seconds = static_cast<std::int16_t>(*scripted.seconds);
  }
  if (options.showAnswer || scripted.showAnswer) settings.showAnswer = true;
  return settings;
}

// The tokens a recording of the run writes: the settings the game plays with, when they are not the
// original's or the set's own would not give them again.
std::string recordedTokens(const DataChoice& data, const QuizSettings& settings) {
  script::ScriptSettings recorded;
  const std::int16_t ownSeconds = data.setSettings.seconds.value_or(kOriginalSeconds);
  const std::int16_t seconds = settings.seconds.value_or(ownSeconds);
  if (seconds != kOriginalSeconds || ownSeconds != kOriginalSeconds) recorded.seconds = seconds;
  recorded.showAnswer = settings.showAnswer.value_or(data.setSettings.showAnswer.value_or(false));
  return script::settingsTokens(recorded);
}

// Says so when the script was recorded on other data; it plays on all the same.
void noteOtherData(const script::CheckedKeyScript& script, const DataChoice& data) {
  if (!script.settings.data) return;
  const std::optional<std::string> note =
      app::otherDataNote(script, app::recordedDataOf(data.setPath, data.directory, data.layer));
  if (note) printMessage(*note);
}

// --record, when asked for: watches the keys from now on. madeBy says how the run is played.
Result<std::unique_ptr<script::KeyRecorder>> startRecording(const app::Options& options,
                                                            const std::string& madeBy,
                                                            script::DelayPrecision precision,
                                                            const DataChoice& data,
                                                            const QuizSettings& settings) {
  if (!options.recordFile) return std::unique_ptr<script::KeyRecorder>();
  Result<std::unique_ptr<script::KeyRecorder>> recorder = script::KeyRecorder::open(
      *options.recordFile, madeBy, precision,
      script::dataComment(app::recordedDataOf(data.setPath, data.directory, data.layer)));
  if (recorder) (*recorder)->describeRun(recordedTokens(data, settings));
  return recorder;
}

// An output that could not be written adds its line to errors.
void addWriteFailure(std::vector<std::string>& errors, const Result<void>& written) {
  if (!written) errors.push_back(written.error());
}

// What every run writes at its end, whatever the ending: --state, --shot and the rest of --record.
void writeRunOutputs(const app::Options& options, const GameState& state, runtime::Ending ending,
                     double timeSeconds, script::KeyRecorder* recorder, std::vector<std::string>& errors) {
  if (recorder != nullptr) addWriteFailure(errors, recorder->finish());
  const std::string json = app::stateJson(state, ending, timeSeconds, Keyboard::expected());
  if (options.stateFile == "-") {
    std::cout << json << std::flush;
  } else if (options.stateFile) {
    addWriteFailure(errors, runtime::writeOutputFile(*options.stateFile, json));
  }
  if (options.shotFile)
    addWriteFailure(errors, platform::saveScreenshot(*options.shotFile, runtime::machine().video));
}

// Prints each line; returns the run's exit code, which an output that could not be written makes 1 (a
// run that a signal ended keeps its own).
int reportOutputErrors(const std::vector<std::string>& errors, const runtime::ProgramEnd& end) {
  for (const std::string& line : errors) printMessage(line);
  return errors.empty() || end.ending == runtime::Ending::Signal ? exitCodeOf(end) : kExitError;
}

int runHeadless(const app::Options& options, const DataChoice& data) {
  const Result<script::ShotRule> shotRule = app::headlessShotRule(options.shotDirectory);
  if (!shotRule) {
    printMessage(shotRule.error());
    return kExitBadCommandLine;
  }
  Result<script::CheckedKeyScript> script = readKeyScript(options.keys, *shotRule);
  if (!script) {
    printMessage(script.error());
    return kExitBadCommandLine;
  }
  if (const std::optional<Refusal> refused = refusedOutput(
          app::outputsOf(options, script->shotFiles), app::inputsOf(options, data.directory, data.setPath))) {
    printMessage(refused->line);
    return refused->exitCode;
  }

  noteOtherData(*script, data);
  const QuizSettings settings = runSettings(options, script->settings);
  const runtime::SignalCatcher signals;
  prepareMachine(data, runSeed(options.seed, script->seed));
  std::vector<runtime::ToneLogEntry> tones;  // outlives the log that fills it
  platform::headless::HeadlessBackend backend(
      std::move(*script), options.wavFile ? platform::headless::HeadlessSound::intoWav(*options.wavFile)
                                          : platform::headless::HeadlessSound{});
  std::unique_ptr<platform::headless::GifVideo> video;
  std::optional<platform::headless::VideoRecording> filmed;
  if (options.videoFile) {
    Result<std::unique_ptr<platform::headless::GifVideo>> opened =
        platform::headless::GifVideo::open(*options.videoFile);
    if (!opened) {
      printMessage(opened.error());
      return kExitError;
    }
    video = std::move(*opened);
    filmed.emplace(backend, *video);
  }
  runtime::Backend& played = filmed ? static_cast<runtime::Backend&>(*filmed) : backend;
  const AttachedBackend attached(played);
  Result<std::unique_ptr<script::KeyRecorder>> recorder =
      startRecording(options,
                     options.keys ? "headless, from the key script " + fileNameOf(*options.keys)
                                  : "headless, with no key script",
                     script::DelayPrecision::Exact, data, settings);
  if (!recorder) {
    printMessage(recorder.error());
    return kExitError;
  }
  if (options.tonesFile) {
    runtime::machine().speaker.toneLog = [&tones](const runtime::ToneLogEntry& entry) {
      tones.push_back(entry);
    };
  }

  GameState state;
  const runtime::ProgramEnd end = app::playGame(state, played, printMessage, data.missing, settings);

  // The outputs are written whatever the ending; one that cannot be written fails the run.
  std::vector<std::string> errors = backend.shotErrors();
  writeRunOutputs(options, state, end.ending, backend.now(), recorder->get(), errors);
  if (options.tonesFile)
    addWriteFailure(errors,
                    runtime::writeOutputFile(*options.tonesFile, platform::headless::formatToneLog(tones)));
  addWriteFailure(errors, backend.finishSound());
  if (video) addWriteFailure(errors, video->finish(runtime::machine().video, backend.now()));
  const int exitCode = reportOutputErrors(errors, end);
  if (exitCode == kExitScriptEnded) {
    printMessage("the key script ended while the game waited for a key (virtual time " +
                 platform::decimal(backend.now()) + " s)");
  }
  return exitCode;
}

int runWindow(const app::Options& options, const DataChoice& data, const platform::WindowOpener& openWindow) {
  Result<script::CheckedKeyScript> replay = readKeyScript(options.replayFile);
  if (!replay) {
    printMessage(replay.error());
    return kExitBadCommandLine;
  }
  if (const std::optional<Refusal> refused =
          refusedOutput(app::outputsOf(options), app::inputsOf(options, data.directory, data.setPath))) {
    printMessage(refused->line);
    return refused->exitCode;
  }
  // A recording comes from someone else: it writes no file of the one who watches it.
  if (replay->shotCount > 0) {
    printMessage(runtime::escaped(replay->name) + ": its " + std::to_string(replay->shotCount) +
                 " <shot:> token" + (replay->shotCount == 1 ? " is" : "s are") +
                 " passed over: a replay writes no screenshots");
  }
  if (options.replayFile) noteOtherData(*replay, data);
  const QuizSettings settings = runSettings(options, replay->settings);

  // Before the window: SDL leaves a handler that is there alone.
  const runtime::SignalCatcher signals;
  prepareMachine(data, runSeed(options.seed, replay->seed));
  Result<std::unique_ptr<runtime::Backend>> window = openWindow(options.window);
  if (!window) {
    printMessage(window.error());
    return kExitError;
  }
  std::optional<script::ReplayBackend> replaying;
  if (options.replayFile) replaying.emplace(**window, std::move(*replay));
  runtime::Backend& played = replaying ? static_cast<runtime::Backend&>(*replaying) : **window;
  const AttachedBackend attached(played);
  Result<std::unique_ptr<script::KeyRecorder>> recorder = startRecording(
      options,
      options.replayFile ? "in the window, replaying " + fileNameOf(*options.replayFile) : "in the window",
      script::DelayPrecision::Microseconds, data, settings);
  if (!recorder) {
    printMessage(recorder.error());
    return kExitError;
  }

  GameState state;
  const runtime::ProgramEnd end = app::playGame(state, played, printMessage, data.missing, settings);
  std::vector<std::string> errors;
  writeRunOutputs(options, state, end.ending, played.now(), recorder->get(), errors);
  return reportOutputErrors(errors, end);
}

// A set with problems in the window: its report in Hebrew until the player has read it; never a game.
int refuseSetInWindow(const app::Options& options, const sets::SetReport& report,
                      const platform::WindowOpener& openWindow) {
  prepareMachine({}, std::nullopt);
  Result<std::unique_ptr<runtime::Backend>> window = openWindow(options.window);
  if (!window) {
    printMessage(window.error());
    return kExitError;
  }
  const AttachedBackend attached(**window);
  try {
    app::showSetReport(report);
  } catch (const runtime::ProgramEnd&) {
    // The window closed while the report showed: the run ends as it would have.
  }
  return kExitError;
}

// The run's data: a question set (SET alone, or --data SET), opened and checked, over the data
// directory (--data DIR, else the one the search finds) for its pictures; else that data directory. The
// set's problems and warnings are said on standard error here, one line each.
struct DataFailure {
  std::string message;
  int exitCode = kExitBadCommandLine;
};
std::variant<DataChoice, DataFailure> chooseData(const app::Options& options, const SetOpener& openSet) {
  const std::vector<std::string> besideProgram = app::dataBesideProgram();
  std::optional<std::string> given = options.dataDirectory;
  std::optional<std::string> set = options.questionSet;
  std::error_code error;
  if (given && (sets::isSetFileName(*given) || std::filesystem::is_regular_file(*given, error))) {
    if (set)
      return DataFailure{"two question sets, --data " + runtime::quoted(*given) + " and " +
                         runtime::quoted(*set)};
    set = given;
    given.reset();  // the pictures come from the data the search finds
  }
  DataChoice data;
  if (set) {
    if (!openSet)
      return DataFailure{runtime::escaped(*set) + ": this build of chidon opens no question sets"};
    Result<sets::SetForRun> opened = openSet(*set);
    if (!opened) return DataFailure{opened.error()};
    for (const std::string& line : opened->lines) printMessage(line);
    data.setPath = *set;
    if (!opened->playable) {
      data.refused = std::move(opened->report);
      return data;
    }
    data.layer = std::move(opened->files);
    data.setSettings = opened->settings;
  }
  const Result<std::string> directory = app::resolveDataDirectory(given, {}, besideProgram);
  if (!directory) return DataFailure{directory.error()};
  data.directory = *directory;
  data.place = app::dataPlaceOf(given, data.directory);
  data.missing = app::missingDataReport(given, {}, besideProgram);
  return data;
}

// chidon picture FILE OUT.png: the game's own loader on a fresh graphics screen.
int drawPicture(const app::Options& options) {
  const std::vector<app::RunFile> output{{"picture", options.pictureOutput}};
  if (const std::optional<Refusal> refused = refusedOutput(output, {{"the picture", options.pictureFile}})) {
    printMessage(refused->line);
    return refused->exitCode;
  }
  prepareMachine({}, std::nullopt);
  platform::headless::HeadlessBackend backend;
  const AttachedBackend attached(backend);
  try {
    Screen::setGraphicsMode();
    // The file as the user named it: the game's rule of adding ".gif" is for its own picture names.
    showPictureFile(options.pictureFile);
  } catch (const runtime::ProgramEnd& end) {
    printMessage(end.message.empty() ? runtime::escaped(options.pictureFile) + ": not drawn" : end.message);
    return kExitError;
  }
  const Result<void> saved = platform::saveScreenshot(options.pictureOutput, runtime::machine().video);
  if (!saved) {
    printMessage(saved.error());
    return kExitError;
  }
  return kExitDone;
}

int run(const std::vector<std::string>& args, const platform::WindowOpener& openWindow,
        const SetOpener& openSet) {
  const Result<app::Options> parsed = app::parseOptions(args);
  if (!parsed) {
    printMessage(parsed.error());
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
  std::variant<DataChoice, DataFailure> chosen = chooseData(options, openSet);
  if (const DataFailure* failure = std::get_if<DataFailure>(&chosen)) {
    printMessage(failure->message);
    return failure->exitCode;
  }
  const DataChoice& data = std::get<DataChoice>(chosen);
  // A set with a problem is never played: headless its lines said it all, the window shows them too.
  if (data.refused)
    return options.headless ? kExitError : refuseSetInWindow(options, *data.refused, openWindow);
  // The one place the backend is chosen: the key script's virtual clock, or the executable's window.
  return options.headless ? runHeadless(options, data) : runWindow(options, data, openWindow);
}

}  // namespace

int runChidon(const std::vector<std::string>& args, const platform::WindowOpener& openWindow,
              const SetOpener& openSet) {
  // The last resort: whatever escapes is one line and exit code 1, never an abort.
  try {
    return run(args, openWindow, openSet);
  } catch (const runtime::ProgramEnd& end) {
    printMessage(end.message.empty() ? "the program ended early" : end.message);
    return exitCodeOf(end);
  } catch (const std::exception& failure) {
    printMessage(failure.what());
  } catch (...) {
    printMessage("unexpected failure");
  }
  return kExitError;
}

}  // namespace chidon::app
