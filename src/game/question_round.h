#pragma once
#include <array>

#include "files/question_file.h"
#include "files/quiz.h"
#include "game/game_state.h"
#include "game/question_screens.h"

namespace chidon {

// Shows the question on the backdrop, counts the quiz's seconds, settles the answer; Esc ends the game.
void askQuestion(GameState& state, const Quiz& quiz, const Question& question);

// Shared with the map round, which counts and settles the same way:
// "k) " and answer k without its mark, at most kQuestionScreen.answerColumns() characters of it.
Text answerLine(int number, const Text& answer);
// Up to seconds counts of a second shown at row 1, column 32 in colour 1, then colourAfter becomes the
// text colour; ends early at Esc or 1 to 4, which stays in state.key.
void countSeconds(GameState& state, std::int16_t seconds, int colourAfter);
// Settles the answer of the key in state.key once: twice the stake won, or the stake lost. With a
// screen to show it on, a wrong answer or none first marks the right one there: its line drawn again in
// the feedback message's colour, which stays through the message and its pause.
void settleAnswer(GameState& state, const std::array<Text, 4>& answers,
                  const QuestionScreen* showRightAnswerOn = nullptr);

}  // namespace chidon
