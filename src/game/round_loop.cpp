#include "game/round_loop.h"

#include "pictures/cached_picture.h"
#include "files/question_file.h"
#include "game/bet_entry.h"
#include "game/farewell.h"
#include "game/question_round.h"
#include "game/scoreboard.h"
#include "game/turn.h"
#include "game/map_round.h"
#include "pictures/sprite.h"
#include "runtime/keyboard.h"
#include "runtime/screen.h"
#include "runtime/speaker.h"

namespace {

struct MenuLine {
  int row;
  int colour;
  std::string_view text;
};

// ":אשונ רחב ": choose a topic:
constexpr std::string_view kMenuTitle = ":\x80\x99\x85\x90 \x98\x87\x81 ";
constexpr std::array<MenuLine, 4> kMenuLines{{
    {9, 40, "1. \x9A\x85\x8B\x98\x81"},                        // "1. תוכרב": blessings
    {11, 48, "2. \x8D\x89\x82\x87"},                           // "2. םיגח": holidays
    {13, 55, "3. \x8A\x90\x9A\x84 \x8F\x8E"},                  // "3. ךנתה ןמ": from the Bible
    {15, 13, "4. \x95\x98\x80\x81 \x9A\x85\x8E\x85\x97\x8E"},  // "4. ץראב תומוקמ": places in the land
}};
constexpr int kMenuColumn = 13;

bool isMenuChoice(const Text& key) {
  return key == "1" || key == "2" || key == "3" || key == "4" || Keyboard::isKey(key, Keyboard::kEscape);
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
  Screen::printOn(kMenuTitle);
  Screen::print(state.turnName);
  for (const MenuLine& line : kMenuLines) {
    Screen::setColour(line.colour);
    Screen::locate(line.row, kMenuColumn);
    Screen::print(line.text);
  }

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
    if (state.key == "4") {
      playMapRound(state);  // the whole round, the turn change included
      continue;
    }

    const Topic& topic = kTopics[static_cast<std::size_t>(state.key[0] - '1')];
    askQuestion(state, readQuestion(topic));
    passTurn(state);
    Screen::clear();
  }
}
