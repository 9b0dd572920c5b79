/*
 * Fits a picture into the drawable area, centres it, and picks the whole factors for the
 * nearest-neighbour step. Sizes that are zero or negative give an empty layout with factors of 1.
 */
#include "platform/common/screen_layout.h"

#include <algorithm>

#include "runtime/screen_size.h"

namespace chidon::platform {
namespace {

Rect centred(int areaWidth, int areaHeight, int width, int height) {
  return Rect{(areaWidth - width) / 2, (areaHeight - height) / 2, width, height};
}

// The largest rectangle of aspect aspectWidth:aspectHeight inside the area, rounded to the nearest pixel.
Rect fitAspect(int areaWidth, int areaHeight, int aspectWidth, int aspectHeight) {
  // Widened so that the products below do not overflow int.
  const long long w = areaWidth;
  const long long h = areaHeight;
  if (w * aspectHeight >= h * aspectWidth) {
    // Adding half the divisor rounds to nearest. For 4:3 in 1920x1080 this gives 8643 / 6 = 1440,
    // centred at x = 240.
    const int width = static_cast<int>((2 * h * aspectWidth + aspectHeight) / (2 * aspectHeight));
    return centred(areaWidth, areaHeight, width, areaHeight);
  }
  const int height = static_cast<int>((2 * w * aspectHeight + aspectWidth) / (2 * aspectWidth));
  return centred(areaWidth, areaHeight, areaWidth, height);
}

}  // namespace

ScreenLayout layoutScreen(int drawableWidth, int drawableHeight, int sourceWidth, int sourceHeight,
                          bool integerScale) {
  if (drawableWidth <= 0 || drawableHeight <= 0 || sourceWidth <= 0 || sourceHeight <= 0) return {};
  if (integerScale) {
    // The multiple is the graphics screen's, so that the picture keeps its size when the mode changes.
    const int factor =
        std::min(drawableWidth / runtime::kScreenWidth, drawableHeight / runtime::kScreenHeight);
    // A 1920x1080 area gives factor 5, a 1600x1000 picture; a 640x400 source is then pre-scaled by
    // 2 both ways and smoothed up the rest.
    if (factor >= 1) {
      const int width = runtime::kScreenWidth * factor;
      const int height = runtime::kScreenHeight * factor;
      return {centred(drawableWidth, drawableHeight, width, height), std::max(1, width / sourceWidth),
              std::max(1, height / sourceHeight)};
    }
    return {fitAspect(drawableWidth, drawableHeight, sourceWidth, sourceHeight), 1, 1};
  }
  // The factors differ by axis: 320x200 in 1440x1080 is pre-scaled 4 across and 5 down.
  const Rect output = fitAspect(drawableWidth, drawableHeight, 4, 3);
  return {output, std::max(1, output.width / sourceWidth), std::max(1, output.height / sourceHeight)};
}

}  // namespace chidon::platform
