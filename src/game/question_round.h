#pragma once
#include <array>

#include "files/question_file.h"
#include "game/game_state.h"

namespace chidon {

// Shows the question on the backdrop, counts ten seconds, settles the answer; Esc ends the game.
void askQuestion(GameState& state, const Question& question);

// Shared with the map round, which counts and settles the same way:
// "k) " and answer k without its mark, at most kQuestionScreen.answerColumns() characters of it.
Text answerLine(int number, const Text& answer);
// Up to ten counts of a second shown at row 1, column 32 in colour 1, then colourAfter becomes the text
// colour; ends early at Esc or 1 to 4, which stays in state.key.
void countSeconds(GameState& state, int colourAfter);
// Settles the answer of the key in state.key once: twice the stake won, or the stake lost.
void settleAnswer(GameState& state, const std::array<Text, 4>& answers);

}  // namespace chidon
