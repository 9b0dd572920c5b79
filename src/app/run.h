#pragma once
// The whole program behind main(): command line, data directory, backend, the game, the exit code.
// Tests call it in-process to play whole games.

#include <string>
#include <vector>

#include "game/game_state.h"
#include "platform/common/window.h"
#include "runtime/backend.h"
#include "runtime/program.h"

// args: the command line without the program name; openWindow: the window of window runs (each
// executable passes the window backend it was linked with). Returns the exit code.
int runChidon(const std::vector<std::string>& args, const platform::WindowOpener& openWindow);

namespace app {

// Plays one game on the attached backend until it ends, whichever way. An error report is printed, and
// the backend keeps it showing while the player reads it. Every program with a backend plays this way.
runtime::ProgramEnd playGame(GameState& state, runtime::Backend& backend);

}  // namespace app
