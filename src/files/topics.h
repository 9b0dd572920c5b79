#pragma once
// The topics of the menu, one row each in menu order: the table is written once, in files/topics.txt,
// and the build turns its rows into the constants below (chidon-textgen). The menu, the question files,
// chidon-data, the data build and the tests' data sets all follow it.

#include <array>
#include <cstdint>
#include <string>

namespace chidon {

enum class RoundKind {
  Text,  // a question with four answers on the question screen
  Map,   // a place marked on the map, with four answers
};

struct Topic {
  std::string fileStem;            // its question file: fileStem.trv
  std::int16_t questionCount = 0;  // the game draws from the first questionCount questions
  RoundKind round = RoundKind::Text;
  std::int16_t menuColour = 0;  // the colour of its line on the menu
  std::string menuText;         // its name on the menu: code page 862, visual order
};

// A text question is its text and four answers; a map question has the place's x and y after its text.
constexpr int fieldsPerQuestion(RoundKind round) {
  return round == RoundKind::Map ? 7 : 5;
}

// The topics of the original game, the one chosen with key "1" first. A question set brings topics of its
// own (files/quiz.h), which take these menu colours by their place on the menu.
inline const auto kTopics = std::to_array<Topic>({
#include "files/topic_rows.inc"
});

}  // namespace chidon
