#pragma once
#include <cstdint>

#include "files/topics.h"
#include "game/game_state.h"

namespace chidon {

// The whole round of a map topic, turn change included; Esc ends the game.
void playMapRound(GameState& state, const Topic& topic);
// A ring of radius 1 in colour 253 with its centre in colour 254.
void markSite(std::int16_t x, std::int16_t y);

}  // namespace chidon
