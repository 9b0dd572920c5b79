#pragma once
// The screen's texts as a reader hears them: what the game printed since the last clear, row by row, in
// UTF-8 and the logical order Hebrew is read in. The game prints code page 862 in visual order (left to
// right as the characters stand); the way back is a small rule, not the full bidirectional algorithm,
// since a line of the screen is right to left with runs of Latin letters and digits in it.

#include <string>
#include <string_view>
#include <vector>

#include "runtime/video_state.h"

namespace chidon::runtime {

// A visual line in logical order: read from its right end, each run of Latin letters and digits (with what
// stands between them) kept as it reads from left to right, brackets turned to face the reading.
std::string logicalText(std::string_view visual);

struct PrintedLine {
  int row = 0;          // from 1
  int firstColumn = 0;  // the cells the line's characters were printed in, from 1
  int lastColumn = 0;
  std::string text;  // UTF-8, logical order, blanks at its ends left out and blanks inside made one
  bool operator==(const PrintedLine&) const = default;
};

// The printed texts of the screen from the top row down: in each row, each run of printed cells (blanks
// printed count) that holds more than blanks, from the left.
std::vector<PrintedLine> printedLines(const VideoState& video);

}  // namespace chidon::runtime
