#include "game/round_loop.h"

#include <optional>

#include "files/question_file.h"
#include "game/bet_entry.h"
#include "game/farewell.h"
#include "game/map_round.h"
#include "game/question_round.h"
#include "game/scoreboard.h"
#include "game/texts.h"
#include "game/turn.h"
#include "pictures/cached_picture.h"
#include "pictures/sprite.h"
#include "runtime/keyboard.h"
#include "runtime/screen.h"
#include "runtime/speaker.h"

namespace chidon {

namespace {

// The topics' lines stand on every other row from row 9, inside the panel.
constexpr int kFirstTopicRow = 9;

// Topic n (from 0) is chosen with the digit n + 1; a digit past the last topic is no choice.
std::optional<std::size_t> topicOfKey(const Quiz& quiz, const Text& key) {
  if (key.size() != 1 || key[0] < '1') return std::nullopt;
  const auto topic = static_cast<std::size_t>(key[0] - '1');
  if (topic >= quiz.topics.size()) return std::nullopt;
  return topic;
}

bool isMenuChoice(const Quiz& quiz, const Text& key) {
  return topicOfKey(quiz, key).has_value() || Keyboard::isKey(key, Keyboard::kEscape);
}

// "1. " and the name, left to right: the number stands at the left of the line.
Text menuLine(const Quiz& quiz, std::size_t topic) {
  return std::to_string(topic + 1) + ". " + quiz.topics[topic].menuText;
}

void takeStake(GameState& state) {
  // A refused stake gets no message: the scoreboard is drawn again and the stake asked again.
  do {
    Screen::setColour(151);
    Screen::line(4, 4, 111, 36, 0, Screen::LineKind::FilledBox);
    showScores(state);
    askBet(state);
  } while (state.bet == 0 || state.bet > state.turnScore);
}

}  // namespace

void showTopicMenu(GameState& state, const Quiz& quiz) {
  Screen::resetPalette();
  Screen::clear();
  Screen::setColour(255);
  // The shadow: greys lightest outside, each box two pixels up and left of the one before.
  for (int i = 1; i >= -13; i -= 2) {
    Screen::line(70 + i, 40 + i, 260 + i, 160 + i, 30 + i, Screen::LineKind::FilledBox);
  }
  Screen::line(55, 25, 245, 145, 0, Screen::LineKind::FilledBox);
  Screen::line(55, 25, 245, 145, 1, Screen::LineKind::Box);
  Screen::line(56, 26, kMenuFrameRight, 144, 9, Screen::LineKind::Box);
  drawSprite(70, 60);

  Screen::setColour(1);
  Screen::locate(6, kMenuColumn);
  Screen::printOn(texts::kMenuTitle);
  Screen::print(state.turnName);
  for (std::size_t topic = 0; topic < quiz.topics.size(); ++topic) {
    Screen::setColour(quiz.topics[topic].menuColour);
    Screen::locate(kFirstTopicRow + 2 * static_cast<int>(topic), kMenuColumn);
    Screen::print(menuLine(quiz, topic));
  }

  Keyboard::expect(Keyboard::Wait::Topic, 0, static_cast<int>(quiz.topics.size()));
  state.key = Keyboard::waitKey();
  // The sweep sounds for every key, before the key is looked at.
  for (int i = 1; i <= 20; ++i) Speaker::tone(134 * i + 6, 0.33F);
}

void playRound(GameState& state, Quiz& quiz) {
  for (;;) {
    Screen::resetPalette();
    Screen::clear();
    Screen::paint(1, 1, 255);
    state.key.clear();
    state.betText.clear();
    state.bet = 0;
    showCachedPicture(state.wheelPicture);
    takeStake(state);

    // A wrong key draws the menu again but keeps the stake.
    do {
      showTopicMenu(state, quiz);
    } while (!isMenuChoice(quiz, state.key));
    if (Keyboard::isKey(state.key, Keyboard::kEscape)) farewell(state);
    const std::size_t chosen = *topicOfKey(quiz, state.key);
    const Topic& topic = quiz.topics[chosen];
    if (topic.round == RoundKind::Map) {
      playMapRound(state, quiz, chosen);  // the whole round, the turn change included
      continue;
    }

    askQuestion(state, quiz, readQuestion(topic, drawQuestion(quiz, chosen)));
    passTurn(state);
    Screen::clear();
  }
}

}  // namespace chidon
