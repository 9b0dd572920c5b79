#pragma once
#include "game/game_state.h"

namespace chidon {

// One pass a turn: stake screen, topic menu, the question of the chosen topic, the turn change.
[[noreturn]] void playRound(GameState& state);
// Draws the menu, waits for one key, plays the tone sweep; the key is left in state.key.
void showTopicMenu(GameState& state);

}  // namespace chidon
