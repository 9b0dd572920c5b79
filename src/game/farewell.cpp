#include "game/farewell.h"

#include "pictures/sprite.h"
#include "runtime/keyboard.h"
#include "runtime/program.h"
#include "runtime/screen.h"
#include "runtime/speaker.h"

namespace {

struct CreditLine {
  int row;
  int column;
  std::string_view text;
};

// Each line ends at column 32. The fill starts in line 3 at column 21, which is a blank.
constexpr std::array<CreditLine, 5> kCredits{{
    // "תירבעב ןודיח קחשמ והז": this is a quiz game in Hebrew
    {6, 12, "\x9A\x89\x98\x81\x92\x81 \x8F\x85\x83\x89\x87 \x97\x87\x99\x8E \x85\x84\x86"},
    // "דחא בשחמ לע םינקחש ינשל": for two players at one computer
    {8, 10, "\x83\x87\x80 \x81\x99\x87\x8E \x8C\x92 \x8D\x89\x90\x97\x87\x99 \x89\x90\x99\x8C"},
    // "טקיורפב הנבנ קחשמהו": and the game was built by the project
    {10, 14, "\x88\x97\x89\x85\x98\x94\x81 \x84\x90\x81\x90 \x97\x87\x99\x8E\x84\x85"},
    // "תולאשה לכ ללוכ ,ןודיח": chidon, all the questions included
    {12, 12, "\x9A\x85\x8C\x80\x99\x84 \x8C\x8B \x8C\x8C\x85\x8B ,\x8F\x85\x83\x89\x87"},
    // "ונתדובע ןלוכש ,תונומתהו": and the pictures, all of them our own work
    {14, 10, "\x85\x90\x9A\x83\x85\x81\x92 \x8F\x8C\x85\x8B\x99 ,\x9A\x85\x90\x85\x8E\x9A\x84\x85"},
}};

// "תינהנש םיוקמו ...תוארתהל": goodbye... and we hope you enjoyed it
constexpr std::string_view kGoodbye =
    "\x9A\x89\x90\x84\x90\x99 \x8D\x89\x85\x97\x8E\x85 ...\x9A\x85\x80\x98\x9A\x84\x8C";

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
  for (const CreditLine& line : kCredits) {
    Screen::locate(line.row, line.column);
    Screen::print(line.text);
  }
  Screen::locate(18, 10);
  Screen::print(kGoodbye);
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
  state.key = Keyboard::waitKey();
  endProgram();
}
