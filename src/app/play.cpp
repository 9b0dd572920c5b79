/*
 * Plays one game from reading the quiz to its end, and brings a thrown ProgramEnd or standard
 * exception back as the returned value, after reporting an error through report.
 */
#include "app/play.h"

#include <exception>
#include <string_view>

#include "game/start_game.h"

namespace chidon::app {

runtime::ProgramEnd playGame(GameState& state, runtime::Backend& backend, const ReportLine& report,
                             const std::optional<std::string>& dataMissing, const QuizSettings& settings) {
  runtime::ProgramEnd end;
  try {
    if (dataMissing) errorReport(*dataMissing);
    Quiz quiz = readQuiz(settings);
    startGame(state, quiz);
  } catch (const runtime::ProgramEnd& ended) {
    end = ended;
  } catch (const std::exception& failure) {
    end = runtime::ProgramEnd{runtime::Ending::Error, failure.what()};
  }
  if (end.ending == runtime::Ending::Error) {
    report(runtime::withProgramName(end.message));
    backend.showUntilDismissed();
  } else if (end.ending == runtime::Ending::Signal && !end.message.empty()) {
    // A signal's message is reported without waiting for the player, and a signal without one ends
    // silently.
    report(runtime::withProgramName(end.message));
  }
  return end;
}

}  // namespace chidon::app
