#include "app/play.h"

#include <exception>

#include "game/start_game.h"

namespace app {

std::string named(const std::string& line) {
  return "chidon: " + line;
}

runtime::ProgramEnd playGame(GameState& state, runtime::Backend& backend, const ReportLine& report) {
  runtime::ProgramEnd end;
  try {
    startGame(state);
  } catch (const runtime::ProgramEnd& ended) {
    end = ended;
  } catch (const std::exception& failure) {
    end = runtime::ProgramEnd{runtime::Ending::Error, failure.what()};
  }
  if (end.ending == runtime::Ending::Error) {
    report(named(end.message));
    backend.showUntilDismissed();
  }
  return end;
}

}  // namespace app
