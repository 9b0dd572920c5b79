#pragma once
// Where the screen stands in a window and how it is scaled, for every backend that shows it: a 4:3
// picture as a CRT showed both modes, or whole multiples for square pixels.

namespace chidon::platform {

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const Rect&) const = default;
};

// How a source image of sourceWidth x sourceHeight reaches the window: first stretched by whole
// factors with nearest neighbour (preScaleX x preScaleY), then smoothly to output.
struct ScreenLayout {
  Rect output;
  int preScaleX = 1;
  int preScaleY = 1;
  bool operator==(const ScreenLayout&) const = default;
};

// Normal mode: the largest 4:3 rectangle centred in the drawable area (as a CRT showed both modes), the
// pre-scale the largest whole multiple that fits inside it. integerScale: square pixels, centred, both
// modes at the same size: the largest whole multiple of the graphics screen (320x200) that fits, at which
// graphics are shown pixel for pixel and text mode's 640x400 by its largest whole multiple inside, then
// smoothly the rest of the way; a window too small for even one multiple shrinks the picture to fit.
ScreenLayout layoutScreen(int drawableWidth, int drawableHeight, int sourceWidth, int sourceHeight,
                          bool integerScale);

}  // namespace chidon::platform
