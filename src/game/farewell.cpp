#include "game/farewell.h"

#include "game/texts.h"
#include "pictures/sprite.h"
#include "runtime/keyboard.h"
#include "runtime/program.h"
#include "runtime/screen.h"
#include "runtime/speaker.h"

namespace chidon {

namespace {

// On every other row from row 6, each line ending at column 32, as Hebrew stands flush right. The fill
// starts in line 3 at column 21, which is a blank.
constexpr std::array<std::string_view, 5> kCredits{texts::kCreditGame, texts::kCreditPlayers,
                                                   texts::kCreditMaking, texts::kCreditQuestions,
                                                   texts::kCreditPictures};
constexpr int kCreditsFirstRow = 6;
constexpr int kCreditsLastColumn = 32;

constexpr int kTextColour = 15;
constexpr int kFillColour = 54;

// Colour 0 as the grey with red, green and blue all at level.
void setGlow(std::int16_t level) {
  Screen::setPaletteEntry(
      0, level + 256 * static_cast<std::int32_t>(level) + 65536 * static_cast<std::int32_t>(level));
}

}  // namespace

void farewell(GameState& state) {
  Screen::clear();
  Screen::resetPalette();
  Screen::setColour(kTextColour);
  for (std::size_t i = 0; i < kCredits.size(); ++i) {
    const auto length = static_cast<int>(kCredits[i].size());
    Screen::locate(kCreditsFirstRow + 2 * static_cast<int>(i), kCreditsLastColumn + 1 - length);
    Screen::print(kCredits[i]);
  }
  Screen::locate(18, 10);
  Screen::print(texts::kGoodbye);
  Screen::circle(160, 75, 140, kTextColour, 0.4);
  Screen::paint(160, 75, kFillColour, kTextColour);
  drawSprite(40, 150);

  // The tone sweeps up and down while everything in colour 0 glows grey and fades back to black.
  std::int16_t level = 0;
  for (std::int16_t f = 440; f <= 700; f = static_cast<std::int16_t>(f + 5)) {
    Speaker::tone(f, static_cast<float>(f) / 1000.0F);
    ++level;
    setGlow(level);
  }
  for (std::int16_t f = 700; f >= 440; f = static_cast<std::int16_t>(f - 5)) {
    Speaker::tone(f, static_cast<float>(f) / 1000.0F);
    --level;
    setGlow(level);
  }
  Keyboard::expect(Keyboard::Wait::AnyKey);
  state.key = Keyboard::waitKey();
  endProgram();
}

}  // namespace chidon
