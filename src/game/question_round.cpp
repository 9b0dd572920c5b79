#include "game/question_round.h"

#include "game/farewell.h"
#include "game/question_screens.h"
#include "game/scoreboard.h"
#include "game/scoring.h"
#include "game/text_value.h"
#include "pictures/backdrop.h"
#include "runtime/clock.h"
#include "runtime/keyboard.h"
#include "runtime/screen.h"

namespace chidon {

namespace {

// The map round's answers are cut at the question screen's width too; the data files keep them shorter.
constexpr auto kAnswerWidth = static_cast<std::size_t>(kQuestionScreen.answerColumns());

bool isAnswerKey(const Text& key) {
  return key == "1" || key == "2" || key == "3" || key == "4";
}

// The line of the right answer drawn again in colour, over the line as it stands; the text colour is
// kept, since the scoreboard drawn next is written in it.
void markRightAnswer(const QuestionScreen& screen, const std::array<Text, 4>& answers, int colour) {
  const int kept = Screen::colour();
  for (int k = 1; k <= 4; ++k) {
    const Text& answer = answers[static_cast<std::size_t>(k - 1)];
    if (!answer.starts_with('*')) continue;
    Screen::setColour(colour);
    Screen::locate(screen.answerRow(k), screen.answerColumn);
    Screen::print(answerLine(k, answer));
    break;
  }
  Screen::setColour(kept);
}

}  // namespace

Text answerLine(int number, const Text& answer) {
  Text line = std::to_string(number) + ") ";
  // The first character is the mark, never shown.
  if (answer.size() > 1) line += answer.substr(1, kAnswerWidth);
  return line;
}

void countSeconds(GameState& state, std::int16_t seconds, int colourAfter) {
  std::int16_t count = 0;
  do {
    Keyboard::expect(Keyboard::Wait::Answer, seconds - count, 4);
    // Any key ends the second early; one that is no answer is then dropped and the count goes on.
    Clock::sleep(1);
    ++count;
    state.key = Keyboard::pollKey();
    Screen::locate(1, 32);
    Screen::setColour(1);
    Screen::printNumber(count);
    Screen::setColour(colourAfter);
  } while (!Keyboard::isKey(state.key, Keyboard::kEscape) && !isAnswerKey(state.key) && count < seconds);
}

void settleAnswer(GameState& state, const std::array<Text, 4>& answers,
                  const QuestionScreen* showRightAnswerOn) {
  const std::int16_t number = textValue(state.key);
  if (number >= 1 && number <= 4 && answers[static_cast<std::size_t>(number - 1)].starts_with('*'))
    scoreCorrect(state);
  if (state.lastCorrect == 0) {
    if (showRightAnswerOn != nullptr) markRightAnswer(*showRightAnswerOn, answers, state.feedbackColour);
    scoreWrong(state);
  } else {
    state.lastCorrect = 0;
  }
}

void askQuestion(GameState& state, const Quiz& quiz, const Question& question) {
  Screen::clear();
  drawBackdrop();
  Screen::setColour(1);
  showScores(state);
  Screen::setColour(2);
  Screen::locate(kQuestionScreen.questionRow, kQuestionScreen.questionColumn);
  Screen::print(question.text);
  Screen::setColour(4);
  state.feedbackColour = 5;
  for (int k = 1; k <= 4; ++k) {
    Screen::locate(kQuestionScreen.answerRow(k), kQuestionScreen.answerColumn);
    Screen::print(answerLine(k, question.answers[static_cast<std::size_t>(k - 1)]));
  }
  countSeconds(state, quiz.seconds, 1);
  if (Keyboard::isKey(state.key, Keyboard::kEscape)) farewell(state);
  settleAnswer(state, question.answers, quiz.showAnswer ? &kQuestionScreen : nullptr);
}

}  // namespace chidon
