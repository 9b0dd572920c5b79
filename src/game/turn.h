#pragma once
#include "game/game_state.h"

namespace chidon {

// Gives the turn, and a copy of the score, to the other player.
void passTurn(GameState& state);

}  // namespace chidon
