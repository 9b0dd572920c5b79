// The modes and text output: 80x25 cells in text mode; in graphics mode 40x25 cells of 8x8 pixels drawn
// whole into graphics memory (glyph in the text colour, the rest colour 0).

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "runtime/font.h"
#include "runtime/machine.h"
#include "runtime/screen.h"

namespace chidon::Screen {
namespace {

using runtime::kScreenWidth;
using runtime::kTextRows;
using runtime::video;

bool inGraphicsMode() {
  return video().mode == runtime::VideoMode::Graphics;
}

int columns() {
  return inGraphicsMode() ? runtime::kGraphicsTextColumns : runtime::kTextColumns;
}

constexpr int kCellPixels = 8;
constexpr std::size_t kGraphicsRowBytes = static_cast<std::size_t>(kScreenWidth) * kCellPixels;

// Moves everything up one text row; the bottom row becomes blank (colour 0 in graphics mode).
void scrollUp() {
  runtime::VideoState& v = video();
  if (inGraphicsMode()) {
    std::memmove(v.graphics.data(), v.graphics.data() + kGraphicsRowBytes,
                 v.graphics.size() - kGraphicsRowBytes);
    std::fill(v.graphics.end() - static_cast<std::ptrdiff_t>(kGraphicsRowBytes), v.graphics.end(),
              std::uint8_t{0});
  } else {
    std::copy(v.text.begin() + runtime::kTextColumns, v.text.end(), v.text.begin());
    std::fill(v.text.end() - runtime::kTextColumns, v.text.end(), runtime::TextCell{});
  }
  std::copy(v.printed.begin() + runtime::kTextColumns, v.printed.end(), v.printed.begin());
  std::fill(v.printed.end() - runtime::kTextColumns, v.printed.end(), std::uint8_t{0});
  ++v.printedChanges;
  ++v.changes;
}

// To the start of the next row; at the last row the screen scrolls and the cursor stays there.
void newLine() {
  runtime::VideoState& v = video();
  v.cursorColumn = 1;
  if (v.cursorRow >= kTextRows) {
    v.cursorRow = kTextRows;
    scrollUp();
  } else {
    ++v.cursorRow;
  }
}

void drawCell(int row, int column, std::uint8_t character) {
  runtime::VideoState& v = video();
  if (inGraphicsMode()) {
    const auto& glyph = runtime::kFont8x8[character];
    const auto ink = static_cast<std::uint8_t>(v.colour);
    std::uint8_t* cell = v.graphics.data() + static_cast<std::size_t>(row - 1) * kGraphicsRowBytes +
                         static_cast<std::size_t>(column - 1) * kCellPixels;
    for (int y = 0; y < kCellPixels; ++y) {
      for (int x = 0; x < kCellPixels; ++x) {
        cell[y * kScreenWidth + x] =
            (glyph[static_cast<std::size_t>(y)] & (0x80 >> x)) != 0 ? ink : std::uint8_t{0};
      }
    }
  } else {
    v.text[static_cast<std::size_t>((row - 1) * runtime::kTextColumns + (column - 1))] =
        runtime::TextCell{character, static_cast<std::uint8_t>(v.colour & 0x0F)};
  }
  v.printed[static_cast<std::size_t>((row - 1) * runtime::kTextColumns + (column - 1))] = character;
  ++v.printedChanges;
  ++v.changes;
}

// One character at the cursor. After the last column the cursor waits one past it, so that a row
// filled exactly to the edge and followed by a newline moves down only once.
void putCharacter(std::uint8_t character) {
  runtime::VideoState& v = video();
  if (v.cursorColumn > columns()) newLine();
  drawCell(v.cursorRow, v.cursorColumn, character);
  ++v.cursorColumn;
}

}  // namespace

void setTextMode() {
  video().mode = runtime::VideoMode::Text;
  clear();
  video().colour = 7;
}

void setGraphicsMode() {
  if (inGraphicsMode()) return;
  video().mode = runtime::VideoMode::Graphics;
  clear();
  resetPalette();
  video().colour = 15;
}

void clear() {
  runtime::VideoState& v = video();
  if (inGraphicsMode()) {
    v.graphics.fill(0);
  } else {
    v.text.fill(runtime::TextCell{});
  }
  v.printed.fill(0);
  ++v.printedChanges;
  v.cursorRow = 1;
  v.cursorColumn = 1;
  ++v.changes;
}

void locate(int row, int column) {
  runtime::VideoState& v = video();
  v.cursorRow = std::clamp(row, 1, kTextRows);
  v.cursorColumn = std::clamp(column, 1, columns());
}

void setColour(int c) {
  video().colour = inGraphicsMode() ? (c & 0xFF) : (c & 0x0F);
}

int colour() {
  return video().colour;
}

void printOn(std::string_view text) {
  // A text that scrolls everything on the screen away leaves only its own last rows there: only those
  // are drawn, on a cleared screen, so the cost of a long text does not grow with rows nobody sees.
  const auto width = static_cast<std::size_t>(columns());
  const std::size_t toRowEnd =
      width + 1 - std::min<std::size_t>(static_cast<std::size_t>(video().cursorColumn), width + 1);
  constexpr auto kRows = static_cast<std::size_t>(kTextRows);
  if (text.size() > toRowEnd + kRows * width) {
    const std::size_t inNewRows = text.size() - toRowEnd;
    const std::size_t newRows = (inNewRows + width - 1) / width;
    text = text.substr(text.size() - (inNewRows - (newRows - kRows) * width));
    clear();
  }
  for (const char c : text) putCharacter(static_cast<std::uint8_t>(c));
}

void print(std::string_view text) {
  printOn(text);
  newLine();
}

void printNumber(int number) {
  // Widened so that the most negative int has digits too.
  const long long value = number;
  std::string text = value < 0 ? "-" : " ";
  text += std::to_string(value < 0 ? -value : value);
  text += ' ';
  print(text);
}

}  // namespace chidon::Screen
