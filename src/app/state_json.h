#pragma once
// --state: the game state at the end of a run as one JSON object. Texts are the lowercase hex of their
// code page 862 bytes, numbers are numbers; the two cached pictures appear as their cached flags. Each
// name also stands as it reads, in UTF-8 and logical order, under its name with "Text" after it
// ("rightNameText": "שנב" beside "rightName": "819099"). "waitingFor" says what the game waited for
// (Keyboard::waitName: "stake" when a script ends at the stake, "nothing" after the farewell's key), and
// "choices" how many keys from 1 it took there (the menu's topics, an answer's four; 0 at other waits).

#include <string>

#include "game/game_state.h"
#include "runtime/keyboard.h"
#include "runtime/program.h"

namespace chidon::app {

// "farewell", "window-closed", "error" or "script-ended".
const char* endingName(runtime::Ending ending);

std::string stateJson(const GameState& state, runtime::Ending ending, double timeSeconds,
                      const Keyboard::KeyWait& waitingFor);

}  // namespace chidon::app
