#include "platform/common/window_size.h"

#include <algorithm>

#include "platform/common/window.h"

namespace chidon::platform {
namespace {

constexpr int kFallbackScale = 3;  // when the desktop's size is unknown

}  // namespace

Size initialWindowSize(int scale, int desktopWidth, int desktopHeight) {
  if (scale <= 0) {
    if (desktopWidth <= 0 || desktopHeight <= 0) {
      scale = kFallbackScale;
    } else {
      // Leave a tenth of the desktop for the window's frame and the panels.
      scale = std::min(desktopWidth * 9 / 10 / kWindowUnitWidth, desktopHeight * 9 / 10 / kWindowUnitHeight);
    }
  }
  scale = std::clamp(scale, 1, kLargestScale);
  return {kWindowUnitWidth * scale, kWindowUnitHeight * scale};
}

}  // namespace chidon::platform
