#pragma once
#include "files/question_file.h"
#include "game/game_state.h"

// Shows the question on the backdrop, counts ten seconds, settles the answer; Esc ends the game.
void askQuestion(GameState& state, const Question& question);
