// Drawing in graphics memory: lines and boxes with dash masks, pixels, ellipses, flood fill and blocks.
// Everything is cut at the screen's edges; coordinates of any size are safe and cost no more than the
// part that lies on the screen.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "runtime/machine.h"
#include "runtime/program.h"
#include "runtime/screen.h"

namespace Screen {
namespace {

using runtime::kScreenHeight;
using runtime::kScreenWidth;

// Wide enough for products of two coordinate differences of any int (the line's error terms).
__extension__ using Wide = __int128;

runtime::VideoState& video() {
  return runtime::machine().video;
}

bool onScreen(std::int64_t x, std::int64_t y) {
  return x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight;
}

std::uint8_t& pixel(std::int64_t x, std::int64_t y) {
  return video().graphics[static_cast<std::size_t>(y * kScreenWidth + x)];
}

bool maskBit(std::uint16_t style, std::int64_t position) {
  return ((style >> (15 - position % 16)) & 1) != 0;
}

// Steps k of 0..last with start + step * k (step 1 or -1) in [low, high], as [first, end].
void stepsWithin(std::int64_t start, int step, std::int64_t low, std::int64_t high, std::int64_t last,
                 std::int64_t& first, std::int64_t& end) {
  first = std::max<std::int64_t>(step > 0 ? low - start : start - high, 0);
  end = std::min<std::int64_t>(step > 0 ? high - start : start - low, last);
}

// A line from (x1, y1) to (x2, y2), its dash mask starting at position phase. Returns the number of pixel
// positions it has, drawn or not. The minor coordinate of step k is the major one's share rounded, with
// halves rounded away from the start: the pixels of Bresenham's line, found without walking to the screen.
std::int64_t segment(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, std::uint8_t colour,
                     std::uint16_t style, std::int64_t phase) {
  const std::int64_t dx = x2 - x1;
  const std::int64_t dy = y2 - y1;
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const std::int64_t major = xMajor ? std::llabs(dx) : std::llabs(dy);
  const std::int64_t minor = xMajor ? std::llabs(dy) : std::llabs(dx);
  const int majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
  const int minorStep = (xMajor ? dy : dx) < 0 ? -1 : 1;
  const std::int64_t majorStart = xMajor ? x1 : y1;
  const std::int64_t minorStart = xMajor ? y1 : x1;
  const std::int64_t majorLimit = (xMajor ? kScreenWidth : kScreenHeight) - 1;
  const std::int64_t minorLimit = (xMajor ? kScreenHeight : kScreenWidth) - 1;
  std::int64_t first = 0;
  std::int64_t end = 0;
  stepsWithin(majorStart, majorStep, 0, majorLimit, major, first, end);
  runtime::VideoState& v = video();
  bool drawn = false;
  for (std::int64_t k = first; k <= end; ++k) {
    const std::int64_t share =
        major == 0 ? 0 : static_cast<std::int64_t>((Wide{2} * k * minor + major) / (Wide{2} * major));
    const std::int64_t m = minorStart + minorStep * share;
    if (m < 0 || m > minorLimit || !maskBit(style, phase + k)) continue;
    const std::int64_t a = majorStart + majorStep * k;
    pixel(xMajor ? a : m, xMajor ? m : a) = colour;
    drawn = true;
  }
  if (drawn) ++v.changes;
  return major + 1;
}

void filledBox(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
               std::uint8_t colour) {
  left = std::max<std::int64_t>(left, 0);
  top = std::max<std::int64_t>(top, 0);
  right = std::min<std::int64_t>(right, kScreenWidth - 1);
  bottom = std::min<std::int64_t>(bottom, kScreenHeight - 1);
  if (left > right || top > bottom) return;
  for (std::int64_t y = top; y <= bottom; ++y) std::fill(&pixel(left, y), &pixel(right, y) + 1, colour);
  ++video().changes;
}

// The outline clockwise from the top left corner: the top edge left to right, the right edge downwards,
// the bottom edge right to left, the left edge upwards; each pixel once, the mask running on throughout.
void boxOutline(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                std::uint8_t colour, std::uint16_t style) {
  std::int64_t phase = segment(left, top, right, top, colour, style, 0);
  if (bottom == top) return;
  phase += segment(right, top + 1, right, bottom, colour, style, phase);
  if (right == left) return;
  phase += segment(right - 1, bottom, left, bottom, colour, style, phase);
  if (bottom - top >= 2) segment(left, bottom - 1, left, top + 1, colour, style, phase);
}

// Pixels of a vertical run x, y from..to (to >= from), cut at the edges.
void verticalRun(std::int64_t x, std::int64_t from, std::int64_t to, std::uint8_t colour) {
  if (x < 0 || x >= kScreenWidth) return;
  from = std::max<std::int64_t>(from, 0);
  to = std::min<std::int64_t>(to, kScreenHeight - 1);
  for (std::int64_t y = from; y <= to; ++y) pixel(x, y) = colour;
}

// Largest radius an ellipse keeps; far beyond the screen, so nothing visible changes.
constexpr double kRadiusLimit = 1e9;

}  // namespace

void line(int x1, int y1, int x2, int y2, int colour, LineKind kind, std::uint16_t style) {
  const auto c = static_cast<std::uint8_t>(colour);
  const std::int64_t left = std::min(x1, x2), right = std::max(x1, x2);
  const std::int64_t top = std::min(y1, y2), bottom = std::max(y1, y2);
  switch (kind) {
    case LineKind::Line:
      segment(x1, y1, x2, y2, c, style, 0);
      break;
    case LineKind::Box:
      boxOutline(left, top, right, bottom, c, style);
      break;
    case LineKind::FilledBox:
      filledBox(left, top, right, bottom, c);
      break;
  }
}

void pset(int x, int y, int colour) {
  if (!onScreen(x, y)) return;
  pixel(x, y) = static_cast<std::uint8_t>(colour);
  ++video().changes;
}

int point(int x, int y) {
  return onScreen(x, y) ? pixel(x, y) : 0;
}

// The outline is built a quadrant at a time and mirrored. Column i (0..X, X the horizontal radius rounded)
// has the height h(i) of the true curve rounded; the column's pixels run from h(i) up to one below the
// previous column's lowest, so that neighbouring columns always touch at least diagonally, and the last
// column reaches down to the axis. The mirrored quadrants meet on the axes, which closes the curve for
// any radius and aspect: a 4-connected fill from the centre cannot get out.
void circle(int x, int y, double radius, int colour, std::optional<double> aspect) {
  const double a = aspect.has_value() ? std::fabs(*aspect) : 5.0 / 6.0;
  if (!std::isfinite(radius) || !std::isfinite(a) || radius < 0) return;
  double rx = radius;
  double ry = radius;
  if (a < 1) ry = radius * a;
  if (a > 1) rx = radius / a;
  rx = std::min(rx, kRadiusLimit);
  ry = std::min(ry, kRadiusLimit);
  const auto c = static_cast<std::uint8_t>(colour);
  const auto columnsEnd = static_cast<std::int64_t>(std::floor(rx + 0.5));
  auto height = [&](std::int64_t i) -> std::int64_t {
    if (i < 0) return -1;
    const double di = static_cast<double>(i);
    if (di >= rx) return 0;
    return static_cast<std::int64_t>(std::floor(ry * std::sqrt((rx - di) * (rx + di)) / rx + 0.5));
  };
  // Only the columns that can be on the screen on either side of the centre.
  const std::int64_t cx = x;
  const std::int64_t cy = y;
  const std::int64_t nearest = cx < 0 ? -cx : (cx >= kScreenWidth ? cx - (kScreenWidth - 1) : 0);
  const std::int64_t farthest = std::max<std::int64_t>(std::llabs(cx), std::llabs(cx - (kScreenWidth - 1)));
  const std::int64_t lastColumn = std::min(farthest, columnsEnd);
  for (std::int64_t i = nearest; i <= lastColumn; ++i) {
    const std::int64_t low = i == columnsEnd ? 0 : height(i);
    const std::int64_t high =
        i == 0 ? std::max(low, height(0)) : std::max({low, height(i), height(i - 1) - 1});
    for (const std::int64_t column : {cx - i, cx + i}) {
      verticalRun(column, cy - high, cy - low, c);
      verticalRun(column, cy + low, cy + high, c);
    }
  }
  ++video().changes;
}

// Span fill with an explicit stack: each entry is a pixel whose row is scanned out to both sides.
void paint(int x, int y, int fill, std::optional<int> border) {
  if (!onScreen(x, y)) return;
  const auto f = static_cast<std::uint8_t>(fill);
  const auto b = static_cast<std::uint8_t>(border.value_or(fill));
  if (pixel(x, y) == b) return;
  std::vector<bool> done(runtime::kVideoBytes, false);
  auto open = [&](int px, int py) {
    return pixel(px, py) != b && !done[static_cast<std::size_t>(py * kScreenWidth + px)];
  };
  struct Seed {
    int x, y;
  };
  std::vector<Seed> stack{{x, y}};
  while (!stack.empty()) {
    const Seed s = stack.back();
    stack.pop_back();
    if (!open(s.x, s.y)) continue;
    int left = s.x;
    int right = s.x;
    while (left > 0 && open(left - 1, s.y)) --left;
    while (right < kScreenWidth - 1 && open(right + 1, s.y)) ++right;
    for (int px = left; px <= right; ++px) {
      pixel(px, s.y) = f;
      done[static_cast<std::size_t>(s.y * kScreenWidth + px)] = true;
    }
    // One seed for each run of open pixels above and below the span.
    for (const int ny : {s.y - 1, s.y + 1}) {
      if (ny < 0 || ny >= kScreenHeight) continue;
      bool inRun = false;
      for (int px = left; px <= right; ++px) {
        const bool o = open(px, ny);
        if (o && !inRun) stack.push_back({px, ny});
        inRun = o;
      }
    }
  }
  ++video().changes;
}

void getBlock(int x1, int y1, int x2, int y2, Block& block) {
  const std::int64_t left = std::min(x1, x2), right = std::max(x1, x2);
  const std::int64_t top = std::min(y1, y2), bottom = std::max(y1, y2);
  const std::int64_t width = right - left + 1;
  const std::int64_t height = bottom - top + 1;
  // A block is a copy of part of the screen; anything much larger is a mistake, not a picture.
  constexpr std::int64_t kLargest = 4 * runtime::kVideoBytes;
  if (width > kLargest || height > kLargest || width * height > kLargest)
    errorReport("getBlock", "the rectangle is larger than the screen allows");
  block.width = static_cast<int>(width);
  block.height = static_cast<int>(height);
  block.pixels.assign(static_cast<std::size_t>(width * height), 0);
  for (std::int64_t row = 0; row < height; ++row) {
    const std::int64_t py = top + row;
    if (py < 0 || py >= kScreenHeight) continue;
    for (std::int64_t col = 0; col < width; ++col) {
      const std::int64_t px = left + col;
      if (px >= 0 && px < kScreenWidth)
        block.pixels[static_cast<std::size_t>(row * width + col)] = pixel(px, py);
    }
  }
}

void putBlock(int x, int y, const Block& block) {
  if (block.width <= 0 || block.height <= 0) return;
  // A block whose pixels fall short of its size gives only the rows it has.
  const std::int64_t width = block.width;
  const std::int64_t rows =
      std::min<std::int64_t>(block.height, static_cast<std::int64_t>(block.pixels.size()) / width);
  const std::int64_t firstCol = std::max<std::int64_t>(0, -static_cast<std::int64_t>(x));
  const std::int64_t endCol = std::min<std::int64_t>(width, std::int64_t{kScreenWidth} - x);
  if (firstCol >= endCol) return;
  bool drawn = false;
  for (std::int64_t row = 0; row < rows; ++row) {
    const std::int64_t py = std::int64_t{y} + row;
    if (py < 0 || py >= kScreenHeight) continue;
    const std::uint8_t* from = block.pixels.data() + row * width;
    std::copy(from + firstCol, from + endCol, &pixel(x + firstCol, py));
    drawn = true;
  }
  if (drawn) ++video().changes;
}

}  // namespace Screen
