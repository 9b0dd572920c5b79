#include "app/page_games.h"

#include "app/exit_codes.h"
#include "app/options.h"
#include "app/play.h"
#include "game/game_state.h"
#include "runtime/machine.h"
#include "runtime/program.h"

namespace chidon::app {

int playPageGames(const std::vector<std::string>& args, const Page& page) {
  const runtime::Result<Options> options = parseOptions(args);
  if (!options) {
    page.gameOver("error", options.error());
    return kExitBadCommandLine;
  }
  runtime::Backend& backend = page.open(options->window.mute);
  runtime::attachBackend(backend);
  std::string data = page.bundledData;
  for (;;) {
    runtime::resetMachine();
    runtime::machine().dataDirectory = data;
    runtime::machine().seedOverride = options->seed;
    page.gameStarted();
    GameState state;
    std::string report;
    const runtime::ProgramEnd end =
        playGame(state, backend, [&report](const std::string& line) { report = line; });
    if (std::optional<std::string> next = page.takeRequestedData()) {
      data = *next;
      continue;
    }
    const bool error = end.ending == runtime::Ending::Error;
    page.gameOver(error ? "error" : "farewell", report);
    page.waitForNextGame(!error);
    if (std::optional<std::string> next = page.takeRequestedData()) data = *next;
  }
}

}  // namespace chidon::app
