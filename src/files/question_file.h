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

// Question number (from 1) of a text topic, read from fileStem.trv (five fields: the question and four
// answers). There is no index: the questions before it are read and thrown away.
Question readQuestion(const Topic& topic, std::int16_t number);
// The same for a map topic (seven fields: the question, the place's x and y on the screen, four answers).
SiteQuestion readSiteQuestion(const Topic& topic, std::int16_t number);

// One of the topic's first questionCount questions drawn at random, each draw on its own, and read.
Question readQuestion(const Topic& topic);
SiteQuestion readSiteQuestion(const Topic& topic);

}  // namespace chidon
