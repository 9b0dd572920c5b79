#pragma once
// The display part of the machine: 320x200x256 graphics memory, the 80x25 colour text screen, the text
// cursor and colour, and the DAC's colour table with its index registers.

#include <array>
#include <cstdint>

#include "runtime/screen_size.h"

namespace chidon::runtime {

enum class VideoMode { Text, Graphics };

struct TextCell {
  std::uint8_t character = ' ';
  std::uint8_t colour = 7;  // 0..15 foreground on black
};

struct DacState {
  std::array<std::array<std::uint8_t, 3>, 256> entries{};  // red, green, blue, 0..63 each
  std::uint8_t writeIndex = 0;
  std::uint8_t writeComponent = 0;  // 0 red, 1 green, 2 blue of the entry at writeIndex
  std::uint8_t readIndex = 0;
  std::uint8_t readComponent = 0;
};

// The power-on palette of the 256-colour mode (entries 0..15 are the 16 text colours).
using Palette = std::array<std::array<std::uint8_t, 3>, 256>;
const Palette& defaultPalette();

struct VideoState {
  VideoMode mode = VideoMode::Text;
  std::array<std::uint8_t, kVideoBytes> graphics{};
  std::array<TextCell, kTextColumns * kTextRows> text{};
  int cursorRow = 1;     // 1-based
  int cursorColumn = 1;  // 1-based; one past the last column after a character there (a pending wrap)
  int colour = 7;        // text colour: 0..15 in text mode, a palette index in graphics mode
  DacState dac;
  std::uint64_t changes = 0;  // bumped on every change a frame would show
  // What the game printed since the screen was last cleared, cell by cell (rows of kTextColumns, 0 where
  // nothing was), for a backend that reads the screen out (the page's live region); printedChanges is
  // bumped with every character.
  std::array<std::uint8_t, kTextColumns * kTextRows> printed{};
  std::uint64_t printedChanges = 0;
};

}  // namespace chidon::runtime
