#pragma once
// One game on a backend, the way every program with a backend plays it.

#include <functional>
#include <optional>
#include <string>

#include "files/quiz.h"
#include "game/game_state.h"
#include "runtime/backend.h"
#include "runtime/program.h"

namespace chidon::app {

// Where a program shows an error report's line ("chidon: FILE: PROBLEM", runtime::withProgramName):
// standard error, or its page.
using ReportLine = std::function<void(const std::string& line)>;

// Plays one game on the attached backend until it ends, whichever way. An error report's line goes to
// report, and then the backend keeps the report showing while the player reads it. A run without data
// files says so (dataMissing) before the greeting. The quiz is the data's (a set's topic table in the
// file layer, else the original game's), with the settings given to the run winning over it.
runtime::ProgramEnd playGame(GameState& state, runtime::Backend& backend, const ReportLine& report,
                             const std::optional<std::string>& dataMissing = std::nullopt,
                             const QuizSettings& settings = {});

}  // namespace chidon::app
