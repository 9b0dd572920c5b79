#pragma once
#include "files/quiz.h"
#include "game/game_state.h"

namespace chidon {

// One pass a turn: stake screen, topic menu, the question of the chosen topic, the turn change.
[[noreturn]] void playRound(GameState& state, Quiz& quiz);
// Draws the menu of the quiz's topics, waits for one key, plays the tone sweep; the key is left in
// state.key.
void showTopicMenu(GameState& state, const Quiz& quiz);

}  // namespace chidon
