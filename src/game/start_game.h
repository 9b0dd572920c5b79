#pragma once
#include "files/quiz.h"
#include "game/game_state.h"

namespace chidon {

// The start-up: greeting and instructions offer, graphics, seed, opening tune, logo, both names, the
// scores of 150 and the draw of who begins; then the round loop, which never returns. The quiz gives the
// topics and the rules.
[[noreturn]] void startGame(GameState& state, Quiz& quiz);

}  // namespace chidon
