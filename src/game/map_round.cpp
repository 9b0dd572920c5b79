#include "game/map_round.h"

#include "files/question_file.h"
#include "game/farewell.h"
#include "game/question_round.h"
#include "game/question_screens.h"
#include "game/scoreboard.h"
#include "game/turn.h"
#include "pictures/cached_picture.h"
#include "runtime/keyboard.h"
#include "runtime/screen.h"

namespace chidon {

namespace {

using Screen::LineKind;

// The colour of the original's map topic on the menu.
constexpr int kMapTextColour = 13;

// The frames of the scoreboard, the question strip and the answers field.
void drawFrames() {
  Screen::line(4, 4, 111, 36, 0, LineKind::FilledBox);
  Screen::line(151, 47, 319, 55, 0, LineKind::FilledBox);
  Screen::line(kMapQuestionStrip.left, kMapQuestionStrip.top, kMapQuestionStrip.right,
               kMapQuestionStrip.bottom, 253, LineKind::Box);
  Screen::line(159, 64, 310, 95, 0, LineKind::FilledBox);
  Screen::line(158, 63, 311, 96, 254, LineKind::Box, 0xFF00);
  Screen::line(kMapAnswerBox.left, kMapAnswerBox.top, kMapAnswerBox.right, kMapAnswerBox.bottom, 0,
               LineKind::Box);
}

}  // namespace

void markSite(std::int16_t x, std::int16_t y) {
  Screen::circle(x, y, 1.0, 253);
  Screen::circle(x, y, 0.0, 254);
}

void playMapRound(GameState& state, Quiz& quiz, std::size_t topic) {
  // The scoreboard and the texts stand in the colour the original's menu leaves, that of its last line,
  // the map topic's own; set to it here, so that the topics of a set change nothing on this screen.
  Screen::setColour(kMapTextColour);
  Screen::clear();
  Screen::line(0, 0, runtime::kScreenWidth, runtime::kScreenHeight, 255, LineKind::FilledBox);
  showCachedPicture(state.mapPicture);
  drawFrames();
  showScores(state);
  const SiteQuestion question = readSiteQuestion(quiz.topics[topic], drawQuestion(quiz, topic));
  markSite(question.mapX, question.mapY);

  Screen::locate(kMapScreen.questionRow, kMapScreen.questionColumn);
  Screen::print(question.text);
  for (int k = 1; k <= 4; ++k) {
    Screen::locate(kMapScreen.answerRow(k), kMapScreen.answerColumn);
    Screen::print(answerLine(k, question.answers[static_cast<std::size_t>(k - 1)]));
  }

  countSeconds(state, quiz.seconds, 14);
  if (Keyboard::isKey(state.key, Keyboard::kEscape)) farewell(state);
  state.feedbackColour = 219;
  settleAnswer(state, question.answers, quiz.showAnswer ? &kMapScreen : nullptr);
  passTurn(state);
}

}  // namespace chidon
