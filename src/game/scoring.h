#pragma once
#include "game/game_state.h"

namespace chidon {

// Twice the stake to the turn player, the scoreboard, a message; lastCorrect becomes 1.
void scoreCorrect(GameState& state);
// The stake off the turn player's score, the scoreboard, a message; lastCorrect becomes 0.
void scoreWrong(GameState& state);
// One of the five messages for the answer, with its sound, shown for three seconds.
void showFeedback(GameState& state);

}  // namespace chidon
