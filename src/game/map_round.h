#pragma once
#include <cstdint>

#include "files/quiz.h"
#include "game/game_state.h"

namespace chidon {

// The whole round of the quiz's map topic number topic (from 0), turn change included; Esc ends the game.
void playMapRound(GameState& state, Quiz& quiz, std::size_t topic);
// A ring of radius 1 in colour 253 with its centre in colour 254.
void markSite(std::int16_t x, std::int16_t y);

}  // namespace chidon
