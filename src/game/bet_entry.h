#pragma once
#include "game/game_state.h"

namespace chidon {

// Reads up to four digits of stake into state.betText and state.bet; Esc ends the game.
void askBet(GameState& state);

}  // namespace chidon
