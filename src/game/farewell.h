#pragma once
#include "game/game_state.h"

// The closing screen; ends the program.
[[noreturn]] void farewell(GameState& state);
