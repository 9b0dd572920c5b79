#pragma once
#include <array>
#include <cstdint>

#include "runtime/text.h"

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

struct Topic {
  Text fileStem;
  std::int16_t questionCount = 0;
};

// The text topics by menu key "1", "2", "3".
extern const std::array<Topic, 3> kTopics;

// Draws one of the topic's first questionCount questions at random and reads it from fileStem.trv
// (five fields: the question and four answers).
Question readQuestion(const Topic& topic);
// The same for the map topic: one of the first 20 questions of sites.trv (seven fields: the question,
// the place's x and y on the screen, four answers).
SiteQuestion readSiteQuestion();
