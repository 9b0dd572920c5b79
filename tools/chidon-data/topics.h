#pragma once
// The question files of the game, the number of questions each must hold, and how many columns of a
// text show on the screen.

#include <array>
#include <string_view>

namespace datatools {

struct TopicFile {
  std::string_view stem;  // question file stem: stem.trv in a data directory, stem.txt in the sources
  int questionCount;      // the game draws from the first questionCount questions
  bool map;               // a map question has the place's x and y after its text
  int questionColumns;    // the question's place on the screen
  int answerColumns;      // the answer's place, after its number
  int fieldsPerQuestion() const { return map ? 7 : 5; }
};

inline constexpr std::array<TopicFile, 4> kTopicFiles = {{
    {"brachot", 40, false, 38, 29},
    {"hagim", 36, false, 38, 29},
    {"bible", 65, false, 38, 29},
    {"sites", 20, true, 21, 16},
}};

// The instructions viewer prints every line at once on the 25-row text screen.
inline constexpr int kInstructionLines = 24;
inline constexpr int kInstructionColumns = 80;
// Sources keep one column free so that no line ever touches the screen's right edge.
inline constexpr int kInstructionSourceColumns = 79;

}  // namespace datatools
