#pragma once
#include "game/game_state.h"

namespace chidon {

// Both names and scores in the current colour; a score below 1 or above 10000 ends the game with the
// victory screen instead.
void showScores(GameState& state);

}  // namespace chidon
