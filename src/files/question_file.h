#pragma once
#include <array>
#include <cstdint>

#include "files/topics.h"
#include "runtime/text.h"

namespace chidon {

struct Question {
  Text text;
  std::array<Text, 4> answers;  // each with its mark first: "*" the right answer
};

struct SiteQuestion {
  Text text;
  std::int16_t mapX = 0;
  std::int16_t mapY = 0;
  std::array<Text, 4> answers;
};

// Draws one of a text topic's first questionCount questions at random and reads it from fileStem.trv
// (five fields: the question and four answers).
Question readQuestion(const Topic& topic);
// The same for a map topic (seven fields: the question, the place's x and y on the screen, four answers).
SiteQuestion readSiteQuestion(const Topic& topic);

}  // namespace chidon
