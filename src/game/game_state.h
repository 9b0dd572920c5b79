#pragma once
// The one record of game-wide state, alive for the whole run.

#include <cstdint>

#include "pictures/cached_picture.h"
#include "runtime/text.h"

namespace chidon {

struct GameState {
  Text rightName;  // the player sitting on the right; asked first
  Text leftName;   // the player sitting on the left
  std::int16_t rightScore = 0;
  std::int16_t leftScore = 0;
  Text turnName;                    // whose turn it is
  std::int16_t turnScore = 0;       // that player's score when the turn was given; bounds the stake
  std::int16_t bet = 0;             // the stake of the current round
  Text betText;                     // the stake as typed
  Text key;                         // the last key read
  std::int16_t lastCorrect = 0;     // 1 from a right answer until the round clears it
  std::int16_t feedbackColour = 0;  // colour of the feedback message
  CachedPicture wheelPicture{kWheelPicture};
  CachedPicture mapPicture{kMapPicture};
};

}  // namespace chidon
