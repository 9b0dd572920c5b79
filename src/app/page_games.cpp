#include "app/page_games.h"

#include <dirent.h>

#include <memory>

#include "app/options.h"
#include "app/play.h"
#include "game/game_state.h"
#include "game/name_entry.h"
#include "runtime/files.h"
#include "runtime/machine.h"
#include "runtime/program.h"
#include "runtime/text.h"

namespace chidon::app {
namespace {

// The options of the address, each option with its value taken only when the command line reads it.
Options addressOptions(const std::vector<std::string>& args, const Page& page) {
  std::vector<std::string> kept;
  std::vector<std::string> option;
  const auto take = [&] {
    if (option.empty()) return;
    std::vector<std::string> with = kept;
    with.insert(with.end(), option.begin(), option.end());
    if (const runtime::Result<Options> parsed = parseOptions(with)) {
      kept = std::move(with);
    } else {
      page.addressProblem(runtime::withProgramName(parsed.error()));
    }
    option.clear();
  };
  for (const std::string& arg : args) {
    if (arg.starts_with("--")) take();
    option.push_back(arg);
  }
  take();
  return parseOptions(kept).value();
}

// A question set's files, as the page wrote them into directory, for the run's file layer, read with
// the C library's directory calls and the game's own reader, which the page's module holds already
// (std::filesystem would make it a tenth larger).
runtime::FileLayer layerOf(const std::string& directory) {
  runtime::FileLayer layer;
  const std::unique_ptr<DIR, int (*)(DIR*)> entries(opendir(directory.c_str()), &closedir);
  if (!entries) return layer;
  while (const dirent* entry = readdir(entries.get())) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    std::string path = directory;
    path.append("/").append(name);
    try {
      const std::vector<std::uint8_t> bytes = runtime::readDataFile(path);
      layer.emplace(name, std::string(bytes.begin(), bytes.end()));
    } catch (const runtime::ProgramEnd&) {
      continue;  // the game's own report names it when it is needed
    }
  }
  return layer;
}

}  // namespace

void playPageGames(const std::vector<std::string>& args, const Page& page) {
  const Options options = addressOptions(args, page);
  runtime::Backend& backend = page.open(options.window.mute);
  runtime::attachBackend(backend);
  PageData data{.directory = page.bundledData, .questionSet = false, .settings = {}};
  data.settings.seconds = options.seconds;
  if (options.showAnswer) data.settings.showAnswer = true;
  for (;;) {
    runtime::resetMachine();
    runtime::machine().dataDirectory = data.questionSet ? page.bundledData : data.directory;
    if (data.questionSet) runtime::machine().dataLayer = layerOf(data.directory);
    runtime::machine().seedOverride = options.seed;
    page.gameStarted();
    GameState state;
    std::string report;
    const runtime::ProgramEnd end = playGame(
        state, backend, [&report](const std::string& line) { report = line; }, std::nullopt, data.settings);
    if (std::optional<PageData> next = page.takeRequestedData()) {
      data = std::move(*next);
      continue;
    }
    const bool error = end.ending == runtime::Ending::Error;
    page.gameOver(error ? "error" : "farewell", report);
    page.waitForNextGame(!error);
    if (std::optional<PageData> next = page.takeRequestedData()) data = std::move(*next);
  }
}

std::vector<std::pair<std::string, std::string>> nameLetters() {
  std::vector<std::pair<std::string, std::string>> letters;
  for (char key = '!'; key <= '~'; ++key) {
    const Text typed = mapKey(std::string(1, key));
    if (typed.size() != 1) continue;
    if (const std::optional<std::string> letter =
            runtime::hebrewLetterToUtf8(static_cast<std::uint8_t>(typed[0])))
      letters.emplace_back(std::string(1, key), *letter);
  }
  return letters;
}

}  // namespace chidon::app
