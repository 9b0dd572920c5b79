// The window's first size.

#include <gtest/gtest.h>

#include "platform/common/window_size.h"

namespace chidon::platform {
namespace {

// With no scale chosen the tighter side decides. Nine tenths of 1920x1080 is 1728x972, which holds
// 320 five times but 240 only four times, so the window is 4 * 320 by 4 * 240.
TEST(WindowSize, FirstSizeIsAMultipleOf320x240) {
  struct Case {
    const char* rule;
    // A scale of 0 means that none was chosen, and a desktop of 0x0 that its size is not known.
    int scale, desktopWidth, desktopHeight;
    Size expected;
  };
  const Case cases[] = {
      {"--scale 2 asks for twice 320x240", 2, 1920, 1080, {640, 480}},
      {"the chosen scale holds even on a small desktop", 3, 640, 480, {960, 720}},
      {"no scale: the largest multiple inside nine tenths of the desktop", 0, 1920, 1080, {1280, 960}},
      {"no scale on a tiny desktop: at least one multiple", 0, 300, 200, {320, 240}},
      {"no scale and no desktop size known: three multiples", 0, 0, 0, {960, 720}},
      {"absurd scales are held to sixteen", 100, 1920, 1080, {5120, 3840}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(initialWindowSize(c.scale, c.desktopWidth, c.desktopHeight), c.expected) << c.rule;
  }
}

}  // namespace
}  // namespace chidon::platform
