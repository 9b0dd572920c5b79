#pragma once
// A fresh machine for each test, and helpers to look at graphics memory.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "runtime/machine.h"
#include "runtime/screen.h"

namespace chidon {

using Pixel = std::pair<int, int>;  // x, y

// Every pixel of the colour, in row order.
std::vector<Pixel> pixelsOf(int colour);
int countOf(int colour);
// "#" for a pixel of the colour, "." otherwise, along row y from x = 0 to width - 1.
std::string rowPattern(int y, int width, int colour);

class GraphicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime::resetMachine();
    Screen::setGraphicsMode();
  }
};

}  // namespace chidon
