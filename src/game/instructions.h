#pragma once

namespace chidon {

// The text colour of line n of the instructions (from 1): the colours 1 to 14 in turn, so line 15 is
// in colour 1 again. chidon-data keeps the lines that would fall on a dark one empty.
constexpr int instructionLineColour(int line) {
  return (line - 1) % 14 + 1;
}

// Shows start.txt field by field, each on a row of its own in its line's colour, and waits for a key.
void showInstructions();

}  // namespace chidon
