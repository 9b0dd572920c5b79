#pragma once
// The window's first size: a whole multiple of the 4:3 unit (window.h) that fits the desktop.

namespace chidon::platform {

struct Size {
  int width = 0;
  int height = 0;
  bool operator==(const Size&) const = default;
};

// The window's first size in points: scale x (320 x 240); scale 0 picks the largest multiple that fits
// in the usable desktop with a margin, and at least 1.
Size initialWindowSize(int scale, int desktopWidth, int desktopHeight);

}  // namespace chidon::platform
