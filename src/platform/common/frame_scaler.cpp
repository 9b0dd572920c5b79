/*
 * Keeps a copy of the last image and redraws only the part of the window that its changes reach.
 * scaleTaps works out, for each window column and row, which screen pixels to read and how to
 * blend them; draw compares the new image with the copy to find a changed rectangle, and drawRect
 * maps that through the taps and paints it. The taps are rebuilt only when the scene changes or a
 * full redraw is asked for. A partial draw leaves the other window pixels untouched, so target
 * must still hold the previous frame.
 */
#include "platform/common/frame_scaler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace chidon::platform {
namespace {

constexpr int kWeightOne = 256;

// a and b mixed, weight 256ths of b: each byte on its own, two at a time.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, int weight) {
  // The two weights add up to 256, so a byte's weighted sum is at most 255 * 256 and fits the 16
  // bits it has before its neighbour. With weight 64, bytes 100 and 200 give (100 * 192 + 200 *
  // 64) >> 8 = 125.
  const auto wb = static_cast<std::uint32_t>(weight);
  const std::uint32_t wa = kWeightOne - wb;
  const std::uint32_t evens = (((a & 0x00FF00FFu) * wa + (b & 0x00FF00FFu) * wb) >> 8) & 0x00FF00FFu;
  // These bytes were shifted down before multiplying, so their results already stand in the right
  // place and need only the mask.
  const std::uint32_t odds = (((a >> 8) & 0x00FF00FFu) * wa + ((b >> 8) & 0x00FF00FFu) * wb) & 0xFF00FF00u;
  return evens | odds;
}

// Compares the address and shape, not the pixels behind them.
bool sameBuffer(const PixelBuffer& a, const PixelBuffer& b) {
  return a.pixels == b.pixels && a.width == b.width && a.height == b.height && a.pitchPixels == b.pitchPixels;
}

std::uint32_t* rowOf(const PixelBuffer& target, int y) {
  return target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitchPixels;
}

// The window coordinates [begin, end) whose taps read any of the screen coordinates [first, last).
std::pair<int, int> reachedBy(const std::vector<ScaleTap>& taps, int first, int last) {
  // A blended tap also reads the pixel after its first, so the tap just before the range counts
  // too. Taps rise along the window, which makes the readers one unbroken run.
  const auto reads = [&](const ScaleTap& tap) {
    return (tap.first >= first && tap.first < last) || (tap.weight > 0 && tap.first + 1 == first);
  };
  const auto begin = std::find_if(taps.begin(), taps.end(), reads);
  const auto end = std::find_if(taps.rbegin(), taps.rend(), reads).base();
  if (begin >= end) return {0, 0};
  return {static_cast<int>(begin - taps.begin()), static_cast<int>(end - taps.begin())};
}

}  // namespace

std::vector<ScaleTap> scaleTaps(int sourceSize, int preScale, int outputSize) {
  if (sourceSize <= 0 || preScale <= 0 || outputSize <= 0) return {};
  const int stretched = sourceSize * preScale;
  std::vector<ScaleTap> taps(static_cast<std::size_t>(outputSize));
  for (int o = 0; o < outputSize; ++o) {
    ScaleTap& tap = taps[static_cast<std::size_t>(o)];
    // Whole multiples need no smoothing: each window pixel copies one screen pixel.
    if (stretched == outputSize) {
      tap = {o / preScale, 0};
      continue;
    }
    // The centre of window pixel o among the stretched pixels, and the stretched pixel at or before it.
    const double centre = (o + 0.5) * stretched / outputSize - 0.5;
    // With 320 pixels stretched twice onto 800, window pixel 2 has its centre at 2.5 * 640 / 800 -
    // 0.5 = 1.5. Stretched pixels 1 and 2 belong to screen pixels 0 and 1, so the tap is {0, 128}.
    int pixel = static_cast<int>(std::floor(centre));
    double fraction = centre - pixel;
    if (pixel < 0) {
      pixel = 0;
      fraction = 0;
    }
    // A zero fraction at the last pixel keeps the weight at 0, so no tap reads past the end of the
    // source.
    if (pixel >= stretched - 1) {
      pixel = stretched - 1;
      fraction = 0;
    }
    tap.first = pixel / preScale;
    // Inside one screen pixel's block the two stretched pixels are the same colour.
    const bool acrossPixels = (pixel + 1) / preScale != tap.first;
    const int weight = acrossPixels ? static_cast<int>(std::lround(fraction * kWeightOne)) : 0;
    // A fraction that rounds up to a full 256 becomes the next pixel unblended, which keeps
    // weights within 0 to 255.
    if (weight >= kWeightOne) {
      tap = {tap.first + 1, 0};
    } else {
      tap.weight = weight;
    }
  }
  return taps;
}

Rect FrameScaler::draw(const runtime::IndexedImage& image, const PixelColours& colours, std::uint32_t black,
                       const ScreenLayout& layout, const PixelBuffer& target, bool redrawAll) {
  if (target.pixels == nullptr || target.width <= 0 || target.height <= 0) return {};
  const bool sameScene = drawn_ && sameBuffer(target, shownTarget_) && layout == shownLayout_ &&
                         image.width == shownWidth_ && image.height == shownHeight_ &&
                         colours == shownColours_;
  Rect drawn{0, 0, target.width, target.height};
  Rect source{0, 0, image.width, image.height};
  if (!sameScene || redrawAll) {
    // The whole target is cleared because the picture may have moved or shrunk, leaving old pixels
    // in the borders.
    for (int y = 0; y < target.height; ++y) std::fill_n(rowOf(target, y), target.width, black);
    columns_ = scaleTaps(image.width, layout.preScaleX, layout.output.width);
    rows_ = scaleTaps(image.height, layout.preScaleY, layout.output.height);
  } else {
    // The rectangle around every screen pixel that changed.
    int left = image.width;
    int right = 0;
    int top = image.height;
    int bottom = 0;
    for (int y = 0; y < image.height; ++y) {
      const auto offset = static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width);
      const std::uint8_t* now = image.pixels.data() + offset;
      const std::uint8_t* before = shownPixels_.data() + offset;
      // Equal rows are skipped here, so the two scans below are sure to meet a difference and need
      // no bounds check.
      if (std::memcmp(now, before, static_cast<std::size_t>(image.width)) == 0) continue;
      int first = 0;
      while (now[first] == before[first]) ++first;
      int last = image.width - 1;
      while (now[last] == before[last]) --last;
      left = std::min(left, first);
      right = std::max(right, last + 1);
      top = std::min(top, y);
      bottom = y + 1;
    }
    // Any changed row sets bottom to at least 1, so 0 means the frame is the same and the stored
    // copy is still right.
    if (bottom == 0) return {};
    source = {left, top, right - left, bottom - top};
  }
  const Rect picture = drawRect(image, colours, layout, target, source);
  if (sameScene && !redrawAll) drawn = picture;

  // Remembered only after drawing, since the comparison above needs the previous frame.
  shownPixels_ = image.pixels;
  shownWidth_ = image.width;
  shownHeight_ = image.height;
  shownColours_ = colours;
  shownLayout_ = layout;
  shownTarget_ = target;
  drawn_ = true;
  return drawn;
}

Rect FrameScaler::drawRect(const runtime::IndexedImage& image, const PixelColours& colours,
                           const ScreenLayout& layout, const PixelBuffer& target, const Rect& source) {
  // The window pixels the source rectangle reaches, kept inside the target.
  const std::pair<int, int> columns = reachedBy(columns_, source.x, source.x + source.width);
  const std::pair<int, int> rows = reachedBy(rows_, source.y, source.y + source.height);
  // The taps count from the output's corner, so the target's edges are moved into those
  // coordinates: an output at x = -10 starts at column 10.
  const int x0 = std::max(columns.first, -layout.output.x);
  const int x1 = std::min(columns.second, target.width - layout.output.x);
  const int y0 = std::max(rows.first, -layout.output.y);
  const int y1 = std::min(rows.second, target.height - layout.output.y);
  if (x0 >= x1 || y0 >= y1) return {};
  const auto width = static_cast<std::size_t>(x1 - x0);
  upperRow_.resize(width);
  lowerRow_.resize(width);

  // A screen row stretched across the columns x0..x1 of the output.
  const auto stretch = [&](int row, std::vector<std::uint32_t>& out) {
    const std::uint8_t* pixels =
        image.pixels.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(image.width);
    for (int x = x0; x < x1; ++x) {
      const ScaleTap& tap = columns_[static_cast<std::size_t>(x)];
      std::uint32_t value = colours[pixels[tap.first]];
      if (tap.weight > 0) value = mix(value, colours[pixels[tap.first + 1]], tap.weight);
      out[static_cast<std::size_t>(x - x0)] = value;
    }
  };
  // Each screen row is stretched once however many window rows it makes; rows come in order.
  int upper = -1;
  // The screen rows now held in upperRow_ and lowerRow_; -1 matches no row.
  int lower = -1;
  for (int y = y0; y < y1; ++y) {
    const ScaleTap& tap = rows_[static_cast<std::size_t>(y)];
    if (tap.first != upper) {
      if (tap.first == lower) {
        // One screen row further down, the old lower row becomes the upper one without stretching
        // it again. The other buffer is then out of date, hence the -1.
        std::swap(upperRow_, lowerRow_);
        lower = -1;
      } else {
        stretch(tap.first, upperRow_);
      }
      upper = tap.first;
    }
    std::uint32_t* out = rowOf(target, layout.output.y + y) + layout.output.x + x0;
    // An unblended row must not touch the row after it, which does not exist below the last screen
    // row.
    if (tap.weight == 0) {
      std::copy_n(upperRow_.begin(), width, out);
      continue;
    }
    if (lower != tap.first + 1) {
      stretch(tap.first + 1, lowerRow_);
      lower = tap.first + 1;
    }
    for (std::size_t x = 0; x < width; ++x) out[x] = mix(upperRow_[x], lowerRow_[x], tap.weight);
  }
  return {layout.output.x + x0, layout.output.y + y0, x1 - x0, y1 - y0};
}

}  // namespace chidon::platform
