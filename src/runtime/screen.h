#pragma once
// The screen: 80x25 colour text mode, and the 320x200 mode with 256 colours whose text is written in 8x8
// cells (40 columns, 25 rows); runtime/screen_size.h holds the sizes. Rows and columns count from 1;
// pixels from (0, 0) at the top left.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "runtime/screen_size.h"

namespace chidon::Screen {

void setTextMode();
// From text mode: graphics memory cleared, the default palette, text colour 15. Already in graphics
// mode: nothing changes (screen, palette and text colour are kept).
void setGraphicsMode();

// Everything to colour 0, the cursor to row 1, column 1.
void clear();
void locate(int row, int column);
void setColour(int colour);
int colour();

// print: the text at the cursor, then the cursor to the start of the next row. Text past the last column
// goes on in the next row; a newline at the last row scrolls the screen up.
void print(std::string_view text);
// printOn: the cursor stays right after the text.
void printOn(std::string_view text);
// printNumber: a blank or "-", the digits, a blank, then the next row.
void printNumber(int number);

enum class LineKind { Line, Box, FilledBox };
// A line, a box outline or a filled box; style is a dash mask, highest bit first. Cut at the edges.
void line(int x1, int y1, int x2, int y2, int colour, LineKind kind = LineKind::Line,
          std::uint16_t style = 0xFFFF);
void pset(int x, int y, int colour);
// The colour index of a pixel, 0 outside the screen.
int point(int x, int y);
// Ellipse outline around (x, y). aspect < 1: radius is horizontal, vertical radius radius * aspect;
// aspect > 1: radius is vertical. No aspect: a round circle on a 4:3 screen. Radius 0: the centre pixel.
void circle(int x, int y, double radius, int colour, std::optional<double> aspect = std::nullopt);
// 4-connected flood fill from (x, y) bounded by the border colour (the fill colour when not given).
void paint(int x, int y, int fill, std::optional<int> border = std::nullopt);

// A rectangle of pixels, one colour index a byte, row after row.
struct Block {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
};
// Copies the rectangle (both corners included) into block, reusing its storage.
void getBlock(int x1, int y1, int x2, int y2, Block& block);
// Puts a block back with its top left corner at (x, y), replacing what is there; cut at the edges.
void putBlock(int x, int y, const Block& block);

// The default palette of the 256-colour mode. Leaves the DAC write index at entry 0.
void resetPalette();
// value = red + 256 * green + 65536 * blue, each 0..63.
void setPaletteEntry(int index, std::int32_t value);

// Stores a colour index at offset 0..63999 of graphics memory; other offsets are ignored.
void writeVideoByte(std::int32_t offset, std::uint8_t value);

// Graphics memory for a writer that stores many pixels itself (the picture loader): the 64000 bytes,
// row after row. The screen counts one change for the whole when the access ends.
class VideoMemory {
 public:
  VideoMemory();
  ~VideoMemory();
  VideoMemory(const VideoMemory&) = delete;
  VideoMemory& operator=(const VideoMemory&) = delete;

  std::span<std::uint8_t> bytes() const { return bytes_; }

 private:
  std::span<std::uint8_t> bytes_;
};

}  // namespace chidon::Screen
