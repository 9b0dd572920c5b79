#pragma once
// The screen drawn into a window's pixels in one pass: stretched by whole multiples with nearest neighbour
// and then smoothly the rest of the way to the layout's rectangle (layoutScreen), as if in two steps but
// without the picture in between, and only where the screen changed since the frame before.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/common/screen_layout.h"
#include "runtime/render.h"

namespace chidon::platform {

// A window's pixels: 32 bits each with 8 bits a channel, in any order of channels (the smooth step blends
// each byte on its own).
struct PixelBuffer {
  std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int pitchPixels = 0;  // pixels from the start of one row to the next
};

// The colour index of each pixel as the window's pixel value.
using PixelColours = std::array<std::uint32_t, 256>;

// One coordinate of the window taken from the screen: the screen pixel first, and the weight (0 to 255,
// in 256ths) of the pixel after it.
struct ScaleTap {
  int first = 0;
  int weight = 0;
  bool operator==(const ScaleTap&) const = default;
};

// The taps of the outputSize window pixels across sourceSize screen pixels, stretched preScale times by
// nearest neighbour and then linearly (pixel centres matched) to outputSize.
std::vector<ScaleTap> scaleTaps(int sourceSize, int preScale, int outputSize);

class FrameScaler {
 public:
  // Draws image into target where layout puts it, the rest of target in black. Only the window pixels
  // that the screen's changed pixels reach are drawn again, unless redrawAll, or the target, the layout,
  // the image's size or any colour changed since the last draw, which draw the whole target. Returns the
  // rectangle of target that was drawn; empty when nothing changed.
  Rect draw(const runtime::IndexedImage& image, const PixelColours& colours, std::uint32_t black,
            const ScreenLayout& layout, const PixelBuffer& target, bool redrawAll);

 private:
  // Draws the window pixels that read the source rectangle of image; returns them in target's coordinates.
  Rect drawRect(const runtime::IndexedImage& image, const PixelColours& colours, const ScreenLayout& layout,
                const PixelBuffer& target, const Rect& source);

  std::vector<std::uint8_t> shownPixels_;  // the image as last drawn
  int shownWidth_ = 0;
  int shownHeight_ = 0;
  PixelColours shownColours_{};
  ScreenLayout shownLayout_;
  PixelBuffer shownTarget_;
  bool drawn_ = false;
  std::vector<ScaleTap> columns_;        // one a column of layout.output
  std::vector<ScaleTap> rows_;           // one a row of layout.output
  std::vector<std::uint32_t> upperRow_;  // a screen row stretched across, and the one below it
  std::vector<std::uint32_t> lowerRow_;
};

}  // namespace chidon::platform
