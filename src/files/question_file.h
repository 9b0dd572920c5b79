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

Question readQuestion(const Topic& topic);
SiteQuestion readSiteQuestion();
