#pragma once
#include "game/game_state.h"

namespace chidon {

// The closing screen; ends the program.
[[noreturn]] void farewell(GameState& state);

}  // namespace chidon
