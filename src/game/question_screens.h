#pragma once
// Where a question and its answers stand on the question screen and on the map screen, in the text
// cells of the graphics mode (rows and columns from 1), and so how many characters of each show and how
// many fit inside the frames drawn round them. The rounds print at these places, and chidon-data and
// question sets hold the texts to what fits.

#include "files/data_files.h"
#include "files/topics.h"
#include "runtime/screen_size.h"

namespace chidon {

// An answer's line begins with its number: "1) ".
inline constexpr int kAnswerNumberColumns = 3;
// The graphics mode's text cells are 8 pixels wide: column c covers x from 8 (c - 1) to 8c - 1.
inline constexpr int kCellWidth = runtime::kScreenWidth / runtime::kGraphicsTextColumns;

struct QuestionScreen {
  int questionRow = 0;
  int questionColumn = 0;  // the question runs from here to the screen's right edge
  int firstAnswerRow = 0;
  int answerRowStep = 0;       // rows from one answer to the next
  int answerColumn = 0;        // where an answer's number stands, its text after it
  int questionFrameRight = 0;  // x of the right edge of the frame round the question
  int answerFrameRight = 0;    // and of the one round the answers

  // Answer k, from 1.
  constexpr int answerRow(int k) const { return firstAnswerRow + (k - 1) * answerRowStep; }
  constexpr int questionColumns() const { return runtime::kGraphicsTextColumns - questionColumn + 1; }
  // An answer's line ends a column short of the screen's right edge.
  constexpr int answerColumns() const {
    return runtime::kGraphicsTextColumns - answerColumn - kAnswerNumberColumns;
  }
  // The characters that stand clear of the frame: a cell on the frame's edge paints over it.
  constexpr int questionFits() const { return questionFrameRight / kCellWidth - questionColumn + 1; }
  constexpr int answerFits() const {
    return answerFrameRight / kCellWidth - (answerColumn + kAnswerNumberColumns) + 1;
  }
};

// The text topics' screen: the question over the backdrop, the answers below it a row apart, in the
// backdrop's boxes (pictures/backdrop.cpp).
inline constexpr QuestionScreen kQuestionScreen{7, 3, 10, 2, 8, 303, 311};
// The map topics' screen: the texts stand beside the map, in its black boxes (game/map_round.cpp).
inline constexpr QuestionScreen kMapScreen{7, 20, 9, 1, 21, 319, 311};
static_assert(kQuestionScreen.questionFits() == 35 && kQuestionScreen.answerFits() == 28);
static_assert(kMapScreen.questionFits() == 20 && kMapScreen.answerFits() == 15);

// The map screen's boxes round the question and the answers, their outer frames included: they stand
// over the right edge of the map, and hide the map beneath them.
inline constexpr ScreenRectangle kMapQuestionStrip{151, 47, 319, 56};
inline constexpr ScreenRectangle kMapAnswerBox{157, 62, 312, 97};

constexpr const QuestionScreen& questionScreenOf(RoundKind round) {
  return round == RoundKind::Map ? kMapScreen : kQuestionScreen;
}

}  // namespace chidon
