#pragma once
// Where a question and its answers stand on the question screen and on the map screen, in the text
// cells of the graphics mode (rows and columns from 1), and so how many characters of each show. The
// rounds print at these places, and chidon-data holds the texts of the data files to these widths.

#include "files/topics.h"
#include "runtime/screen_size.h"

namespace chidon {

// An answer's line begins with its number: "1) ".
inline constexpr int kAnswerNumberColumns = 3;

struct QuestionScreen {
  int questionRow = 0;
  int questionColumn = 0;  // the question runs from here to the screen's right edge
  int firstAnswerRow = 0;
  int answerRowStep = 0;  // rows from one answer to the next
  int answerColumn = 0;   // where an answer's number stands, its text after it

  // Answer k, from 1.
  constexpr int answerRow(int k) const { return firstAnswerRow + (k - 1) * answerRowStep; }
  constexpr int questionColumns() const { return runtime::kGraphicsTextColumns - questionColumn + 1; }
  // An answer's line ends a column short of the screen's right edge.
  constexpr int answerColumns() const {
    return runtime::kGraphicsTextColumns - answerColumn - kAnswerNumberColumns;
  }
};

// The text topics' screen: the question over the backdrop, the answers below it a row apart.
inline constexpr QuestionScreen kQuestionScreen{7, 3, 10, 2, 8};
// The map topics' screen: the texts stand beside the map, in its black boxes.
inline constexpr QuestionScreen kMapScreen{7, 20, 9, 1, 21};

constexpr const QuestionScreen& questionScreenOf(RoundKind round) {
  return round == RoundKind::Map ? kMapScreen : kQuestionScreen;
}

}  // namespace chidon
