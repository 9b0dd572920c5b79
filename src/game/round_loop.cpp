#include "game/round_loop.h"

#include <optional>

#include "files/question_file.h"
#include "files/topics.h"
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

// The topics' lines stand on every other row from row 9, inside the panel, which has room for five.
constexpr int kMenuColumn = 13;
constexpr int kFirstTopicRow = 9;
static_assert(!kTopics.empty() && kTopics.size() <= 5, "the topic menu's panel holds one to five topics");

// Topic n (from 0) is chosen with the digit n + 1.
std::optional<std::size_t> topicOfKey(const Text& key) {
  if (key.size() != 1 || key[0] < '1') return std::nullopt;
  const auto topic = static_cast<std::size_t>(key[0] - '1');
  if (topic >= kTopics.size()) return std::nullopt;
  return topic;
}

bool isMenuChoice(const Text& key) {
  return topicOfKey(key).has_value() || Keyboard::isKey(key, Keyboard::kEscape);
}

// "1. " and the name, left to right: the number stands at the left of the line.
Text menuLine(std::size_t topic) {
  return std::to_string(topic + 1) + ". " + Text(kTopics[topic].menuText);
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

void showTopicMenu(GameState& state) {
  Screen::resetPalette();
  Screen::clear();
  Screen::setColour(255);
  // The shadow: greys lightest outside, each box two pixels up and left of the one before.
  for (int i = 1; i >= -13; i -= 2) {
    Screen::line(70 + i, 40 + i, 260 + i, 160 + i, 30 + i, Screen::LineKind::FilledBox);
  }
  Screen::line(55, 25, 245, 145, 0, Screen::LineKind::FilledBox);
  Screen::line(55, 25, 245, 145, 1, Screen::LineKind::Box);
  Screen::line(56, 26, 244, 144, 9, Screen::LineKind::Box);
  drawSprite(70, 60);

  Screen::setColour(1);
  Screen::locate(6, kMenuColumn);
  Screen::printOn(texts::kMenuTitle);
  Screen::print(state.turnName);
  for (std::size_t topic = 0; topic < kTopics.size(); ++topic) {
    Screen::setColour(kTopics[topic].menuColour);
    Screen::locate(kFirstTopicRow + 2 * static_cast<int>(topic), kMenuColumn);
    Screen::print(menuLine(topic));
  }

  Keyboard::expect(Keyboard::Wait::Topic);
  state.key = Keyboard::waitKey();
  // The sweep sounds for every key, before the key is looked at.
  for (int i = 1; i <= 20; ++i) Speaker::tone(134 * i + 6, 0.33F);
}

void playRound(GameState& state) {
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
      showTopicMenu(state);
    } while (!isMenuChoice(state.key));
    if (Keyboard::isKey(state.key, Keyboard::kEscape)) farewell(state);
    const Topic& topic = kTopics[*topicOfKey(state.key)];
    if (topic.round == RoundKind::Map) {
      playMapRound(state, topic);  // the whole round, the turn change included
      continue;
    }

    askQuestion(state, readQuestion(topic));
    passTurn(state);
    Screen::clear();
  }
}

}  // namespace chidon
