#pragma once
#include "files/quiz.h"
#include "game/game_state.h"
#include "game/question_screens.h"

namespace chidon {

// The menu's lines, "1. NAME", stand from this column on the panel, whose inner frame's right edge is at
// kMenuFrameRight: a topic's name has room for what stands clear of it.
inline constexpr int kMenuColumn = 13;
inline constexpr int kMenuFrameRight = 244;
inline constexpr int kMenuNumberColumns = 3;  // "1. "
inline constexpr int kMenuNameFits = kMenuFrameRight / kCellWidth - (kMenuColumn + kMenuNumberColumns) + 1;
static_assert(kMenuNameFits == 15);

// One pass a turn: stake screen, topic menu, the question of the chosen topic, the turn change.
[[noreturn]] void playRound(GameState& state, Quiz& quiz);
// Draws the menu of the quiz's topics, waits for one key, plays the tone sweep; the key is left in
// state.key.
void showTopicMenu(GameState& state, const Quiz& quiz);

}  // namespace chidon
