/*
 * Hands the turn over by comparing names, so the two players' names must differ.
 */
#include "game/turn.h"

namespace chidon {

void passTurn(GameState& state) {
  if (state.turnName == state.rightName) {
    state.turnName = state.leftName;
    state.turnScore = state.leftScore;
  } else {
    state.turnName = state.rightName;
    state.turnScore = state.rightScore;
  }
}

}  // namespace chidon
