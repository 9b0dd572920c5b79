// Drawing in graphics memory: lines and boxes with dash masks, pixels, ellipses, flood fill and blocks.
// Everything is cut at the screen's edges; coordinates of any size are safe and cost no more than the
// part that lies on the screen.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "runtime/machine.h"
#include "runtime/program.h"
#include "runtime/screen.h"

namespace chidon::Screen {
namespace {

using runtime::kScreenHeight;
using runtime::kScreenWidth;

// Wide enough for products of two coordinate differences of any int (the line's error terms).
__extension__ using Wide = __int128;

using runtime::video;

// Graphics memory, for the operations that draw many pixels: fetched once, not once a pixel.
std::uint8_t* graphics() {
  return video().graphics.data();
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
// The share is worked out once for the first step on the screen and then carried from step to step.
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
  if (first > end) return major + 1;
  std::uint8_t* const g = graphics();
  bool drawn = false;
  if (minor == 0) {
    // Straight across or down: one row or column, with no share to work out.
    if (minorStart < 0 || minorStart > minorLimit) return major + 1;
    const std::int64_t a = majorStart + majorStep * first;
    std::uint8_t* at = g + (xMajor ? minorStart * kScreenWidth + a : a * kScreenWidth + minorStart);
    const std::int64_t stride = xMajor ? majorStep : majorStep * std::int64_t{kScreenWidth};
    if (style == 0xFFFF && xMajor) {
      std::fill_n(majorStep > 0 ? at : at - (end - first), end - first + 1, colour);
      drawn = true;
    } else if (style == 0xFFFF) {
      for (std::int64_t k = first; k <= end; ++k, at += stride) *at = colour;
      drawn = true;
    } else {
      for (std::int64_t k = first; k <= end; ++k, at += stride) {
        if (!maskBit(style, phase + k)) continue;
        *at = colour;
        drawn = true;
      }
    }
    if (drawn) ++video().changes;
    return major + 1;
  }
  // share(k) = (2 k minor + major) div (2 major); the remainder grows by 2 minor a step, at most one
  // carry, since minor <= major.
  const std::int64_t divisor = 2 * major;
  const Wide start = Wide{2} * first * minor + major;
  std::int64_t share = static_cast<std::int64_t>(start / divisor);
  std::int64_t remainder = static_cast<std::int64_t>(start % divisor);
  for (std::int64_t k = first; k <= end; ++k) {
    const std::int64_t m = minorStart + minorStep * share;
    if (m >= 0 && m <= minorLimit && maskBit(style, phase + k)) {
      const std::int64_t a = majorStart + majorStep * k;
      g[xMajor ? m * kScreenWidth + a : a * kScreenWidth + m] = colour;
      drawn = true;
    }
    remainder += 2 * minor;
    if (remainder >= divisor) {
      remainder -= divisor;
      ++share;
    }
  }
  if (drawn) ++video().changes;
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
  // Halves round up: floor(v + 0.5), the sum rounded to a double first (std::lround differs from it at
  // the largest double below 0.5, which this rounds to 1).
  auto rounded = [](double v) { return static_cast<std::int64_t>(std::floor(v + 0.5)); };
  const std::int64_t columnsEnd = rounded(rx);
  // Only the columns that can be on the screen on either side of the centre.
  const std::int64_t cx = x;
  const std::int64_t cy = y;
  const std::int64_t nearest = cx < 0 ? -cx : (cx >= kScreenWidth ? cx - (kScreenWidth - 1) : 0);
  const std::int64_t farthest = std::max<std::int64_t>(std::llabs(cx), std::llabs(cx - (kScreenWidth - 1)));
  const std::int64_t lastColumn = std::min(farthest, columnsEnd);
  const std::int64_t columns = lastColumn - nearest + 1;
  // No more than the screen's width of columns can be on it. heights[k] is the height of column
  // nearest - 1 + k (-1 left of the axis), worked out for all of them before any is drawn, without a
  // test a column, so that the square roots of one column need not wait for another's. Past the radius
  // the product is negative and the height 0. The division by rx is a multiplication by its inverse,
  // which differs from it by less than 4e-7 for any height up to the radius limit: only a result that
  // near a half, where that could round it the other way, is divided.
  std::array<std::int64_t, kScreenWidth + 1> heights;  // filled up to `columns` before it is read
  const double inverse = rx > 0 ? 1.0 / rx : 0.0;
  for (std::int64_t k = 0; k <= columns; ++k) {
    const double di = static_cast<double>(nearest - 1 + k);
    const double scaled = ry * std::sqrt(std::max((rx - di) * (rx + di), 0.0));
    const double near = scaled * inverse + 0.5;
    const auto whole = static_cast<std::int64_t>(near);
    const double fraction = near - static_cast<double>(whole);
    constexpr double kMargin = 1e-6;
    heights[static_cast<std::size_t>(k)] = fraction > kMargin && fraction < 1 - kMargin ? whole
                                           : rx > 0                                     ? rounded(scaled / rx)
                                                                                        : 0;
  }
  if (nearest == 0 && columns >= 0) heights[0] = -1;
  std::uint8_t* const g = graphics();
  // No run reaches higher than the first column's neighbours.
  const std::int64_t tallest = columns > 0 ? std::max(heights[0], heights[1]) : 0;
  const bool whole = cx - lastColumn >= 0 && cx + lastColumn < kScreenWidth && cy - tallest >= 0 &&
                     cy + tallest < kScreenHeight;
  for (std::int64_t i = nearest; i <= lastColumn; ++i) {
    const std::int64_t before = heights[static_cast<std::size_t>(i - nearest)];
    const std::int64_t here = heights[static_cast<std::size_t>(i - nearest + 1)];
    const std::int64_t low = i == columnsEnd ? 0 : here;
    const std::int64_t high = i == 0 ? std::max(low, here) : std::max({low, here, before - 1});
    if (whole) {
      // All on the screen: the four mirrored pixels of each row of the run at once (on the axes a pixel
      // is stored twice).
      std::uint8_t* above = g + (cy - low) * kScreenWidth + cx;
      std::uint8_t* below = g + (cy + low) * kScreenWidth + cx;
      for (std::int64_t d = low; d <= high; ++d, above -= kScreenWidth, below += kScreenWidth) {
        above[-i] = above[i] = below[-i] = below[i] = c;
      }
      continue;
    }
    // Column i on the left of the centre and on the right (one column on the axis), above the axis and
    // below it: each run of rows cut once for both columns.
    const bool left = cx - i >= 0 && cx - i < kScreenWidth;
    const bool right = i != 0 && cx + i >= 0 && cx + i < kScreenWidth;
    for (const auto& [from, to] : {std::pair{cy - high, cy - low}, std::pair{cy + low, cy + high}}) {
      const std::int64_t top = std::max<std::int64_t>(from, 0);
      const std::int64_t bottom = std::min<std::int64_t>(to, kScreenHeight - 1);
      std::uint8_t* at = g + top * kScreenWidth + cx;
      for (std::int64_t row = top; row <= bottom; ++row, at += kScreenWidth) {
        if (left) at[-i] = c;
        if (right) at[i] = c;
      }
    }
  }
  ++video().changes;
}

namespace {

// Which pixels a fill may still enter: those that are not of the border colour and not yet filled. When
// the fill colour is the border colour, or no pixel has it before the fill, a filled pixel is told by its
// colour, and eight pixels are looked at a step; otherwise a mark for each filled pixel tells.
class FillLimits {
 public:
  FillLimits(const std::uint8_t* g, std::uint8_t fill, std::uint8_t border)
      : fill_(fill),
        border_(border),
        marked_(fill != border && std::find(g, g + runtime::kVideoBytes, fill) != g + runtime::kVideoBytes) {
    if (marked_) filled_.assign(runtime::kVideoBytes, false);
  }

  bool open(const std::uint8_t* row, int y, int x) const {
    return row[x] != border_ && (marked_ ? !filled_[index(y, x)] : row[x] != fill_);
  }
  // The first x from `from` to `to` (or to + 1) whose pixel is open, or closed.
  int firstOpen(const std::uint8_t* row, int y, int from, int to) const {
    return first(row, y, from, to, true);
  }
  int firstClosed(const std::uint8_t* row, int y, int from, int to) const {
    return first(row, y, from, to, false);
  }
  void markFilled(int y, int from, int to) {
    if (!marked_) return;
    const auto start = filled_.begin() + static_cast<std::ptrdiff_t>(index(y, from));
    std::fill(start, start + (to - from + 1), true);
  }

 private:
  static std::size_t index(int y, int x) { return static_cast<std::size_t>(y * kScreenWidth + x); }

  // The high bit of each byte of v that is 0.
  static std::uint64_t zeroBytes(std::uint64_t v) {
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7F;
    return ~(((v & kLow7) + kLow7) | v | kLow7);
  }

  int first(const std::uint8_t* row, int y, int from, int to, bool wantOpen) const {
    int x = from;
    if (!marked_) {
      constexpr std::uint64_t kOnes = 0x0101010101010101;
      constexpr std::uint64_t kHighs = 0x8080808080808080;
      for (; x + 8 <= to + 1; x += 8) {
        std::uint64_t pixels = 0;
        std::memcpy(&pixels, row + x, sizeof pixels);
        const std::uint64_t closed =
            zeroBytes(pixels ^ (kOnes * border_)) | zeroBytes(pixels ^ (kOnes * fill_));
        const std::uint64_t found = wantOpen ? ~closed & kHighs : closed;
        if (found != 0) return x + std::countr_zero(found) / 8;
      }
    }
    while (x <= to && open(row, y, x) != wantOpen) ++x;
    return x;
  }

  std::uint8_t fill_;
  std::uint8_t border_;
  bool marked_;
  std::vector<bool> filled_;
};

}  // namespace

// Span fill with an explicit stack: each entry is a pixel whose row is scanned out to both sides, the
// span filled in one go, and each run of open pixels above and below it becomes an entry.
void paint(int x, int y, int fill, std::optional<int> border) {
  if (!onScreen(x, y)) return;
  const auto f = static_cast<std::uint8_t>(fill);
  const auto b = static_cast<std::uint8_t>(border.value_or(fill));
  std::uint8_t* const g = graphics();
  if (g[y * kScreenWidth + x] == b) return;
  FillLimits limits(g, f, b);
  struct Seed {
    int x, y;
  };
  std::vector<Seed> stack{{x, y}};
  while (!stack.empty()) {
    const Seed s = stack.back();
    stack.pop_back();
    std::uint8_t* const row = g + s.y * kScreenWidth;
    if (!limits.open(row, s.y, s.x)) continue;
    int left = s.x;
    while (left > 0 && limits.open(row, s.y, left - 1)) --left;
    const int right = limits.firstClosed(row, s.y, s.x + 1, kScreenWidth - 1) - 1;
    std::fill(row + left, row + right + 1, f);
    limits.markFilled(s.y, left, right);
    for (const int ny : {s.y - 1, s.y + 1}) {
      if (ny < 0 || ny >= kScreenHeight) continue;
      const std::uint8_t* const next = g + ny * kScreenWidth;
      for (int run = limits.firstOpen(next, ny, left, right); run <= right;
           run = limits.firstOpen(next, ny, limits.firstClosed(next, ny, run, right), right)) {
        stack.push_back({run, ny});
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

}  // namespace chidon::Screen
