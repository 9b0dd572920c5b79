#include "game/scoreboard.h"

#include "game/farewell.h"
#include "game/texts.h"
#include "runtime/keyboard.h"
#include "runtime/screen.h"
#include "runtime/speaker.h"

namespace chidon {

namespace {

constexpr std::int16_t kLowest = 1;
constexpr std::int16_t kHighest = 10000;
constexpr std::size_t kNameWidth = 6;

constexpr std::string_view kVictoryTune = "T180 o2 P2 P8 L8 GGG L2 E-P24 P8 L8 FFF L2 D";
constexpr float kSquareTicks = 0.0433F;

// A longer name is written whole, and the score's leading blank still parts it from the name.
void printRow(int row, const Text& name, std::int16_t score) {
  Screen::locate(row, 2);
  Text padded = name;
  if (padded.size() < kNameWidth) padded.append(kNameWidth - padded.size(), ' ');
  Screen::printOn(padded);
  Screen::printNumber(score);
}

// Nested squares cell by cell, each cell on a tone of its own; the drawing keeps pace with the queue.
void drawSquares() {
  for (int x = 1; x <= runtime::kScreenWidth; x += 32) {
    for (int y = 1; y <= runtime::kScreenHeight; y += 32) {
      for (int c = 33; c >= 1; --c) {
        Speaker::tone(x + y + 138, kSquareTicks);
        Screen::line(x + 34 - c, y + 34 - c, x + c, y + c, c + 38, Screen::LineKind::Box);
      }
    }
  }
}

[[noreturn]] void victory(GameState& state, const Text& winner) {
  Screen::clear();
  Screen::resetPalette();
  drawSquares();
  Screen::setColour(11);
  Screen::locate(12, 11);
  Screen::printOn(texts::kWinner);
  Screen::print(winner);
  Speaker::play(kVictoryTune);
  Keyboard::expect(Keyboard::Wait::AnyKey);
  state.key = Keyboard::waitKey();
  farewell(state);
}

}  // namespace

void showScores(GameState& state) {
  // The low rule is looked at first and decides even when the other score is too high.
  if (state.rightScore < kLowest || state.leftScore < kLowest)
    victory(state, state.rightScore < kLowest ? state.leftName : state.rightName);
  if (state.rightScore > kHighest || state.leftScore > kHighest)
    victory(state, state.leftScore > kHighest ? state.leftName : state.rightName);
  printRow(2, state.rightName, state.rightScore);
  printRow(4, state.leftName, state.leftScore);
}

}  // namespace chidon
