/*
 * Rasterises shapes, scattered dots and text into a buffer of palette indices, one byte per pixel,
 * row by row. The operations work out which pixels they cover, mostly by testing pixel centres,
 * and hand each one to set(), which applies the clip rectangle and writes the index. Paint::at
 * picks the index for a row when a shape is shaded from top to bottom. Later drawing simply
 * replaces earlier drawing, so the order of calls decides what is on top. The palette is not
 * consulted here.
 */
#include "picgen/canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "runtime/font.h"

namespace chidon::picgen {

// Spreads the run linearly over top to bottom and rounds to the nearest index: 64..127 over 0 to
// 100 gives t = 0.5 at y = 50, so 64 + round(31.5) = 96. A run with last below first counts down.
// Outside the span y takes the nearer end, and an empty span takes first, which also avoids a
// division by zero.
int Paint::at(double y, double top, double bottom) const {
  if (first == last || bottom <= top) return first;
  const double t = std::clamp((y - top) / (bottom - top), 0.0, 1.0);
  const int steps = last - first;
  return first + static_cast<int>(std::lround(t * steps));
}

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0) {
  // The clip fields start as zeros, which would let only the pixel (0, 0) be drawn.
  unclip();
}

// Tests the clip rectangle alone; that is enough to index pixels_, because clip() never lets it
// reach beyond the canvas.
bool Canvas::inside(int x, int y) const {
  return x >= clipX1_ && x <= clipX2_ && y >= clipY1_ && y <= clipY2_;
}

// Reads regardless of the clip; -1 means outside the canvas, which no stored index can be.
int Canvas::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return -1;
  return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                 static_cast<std::size_t>(x)];
}

// The visit is counted before the clip test, so pixels cut away count too. Only the low eight bits
// of the colour are kept.
void Canvas::set(int x, int y, int colour) {
  ++touches_;
  if (!inside(x, y)) return;
  pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] =
      static_cast<std::uint8_t>(colour & 0xFF);
}

// The corners may come in any order. A box wholly off the canvas leaves an empty clip: on a width
// of 320, x from 400 to 500 gives 400 to 319, and nothing passes inside().
void Canvas::clip(int x1, int y1, int x2, int y2) {
  clipX1_ = std::max(0, std::min(x1, x2));
  clipY1_ = std::max(0, std::min(y1, y2));
  clipX2_ = std::min(width_ - 1, std::max(x1, x2));
  clipY2_ = std::min(height_ - 1, std::max(y1, y2));
}

void Canvas::unclip() {
  clip(0, 0, width_ - 1, height_ - 1);
}

void Canvas::fill(const Paint& paint) {
  rect(0, 0, width_ - 1, height_ - 1, paint);
}

void Canvas::rect(int x1, int y1, int x2, int y2, const Paint& paint) {
  // The shade runs over the whole box, not its visible part, so clipping does not shift the
  // colours.
  const int top = std::min(y1, y2), bottom = std::max(y1, y2);
  // Only what can be drawn is visited: a box far larger than the canvas costs the canvas.
  for (int y = std::max(top, clipY1_); y <= std::min(bottom, clipY2_); ++y) {
    for (int x = std::max(std::min(x1, x2), clipX1_); x <= std::min(std::max(x1, x2), clipX2_); ++x)
      set(x, y, paint.at(y, top, bottom));
  }
}

void Canvas::frame(int x1, int y1, int x2, int y2, int colour) {
  // The two horizontal sides, then the two vertical ones; the corners are set twice, in the same
  // colour.
  for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x) set(x, y1, colour), set(x, y2, colour);
  for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y) set(x1, y, colour), set(x2, y, colour);
}

void Canvas::line(Point a, Point b, int colour, double width) {
  if (width <= 1) {
    path({a, b}, colour);
    return;
  }
  // A thick line is the set of pixel centres within width / 2 of the segment; only those that can be
  // drawn are visited, so a line far wider than the canvas costs the canvas.
  const double half = width / 2;
  // Clamped while still a double, since converting a value beyond int's range is undefined.
  const auto within = [](double value, int low, int high) {
    return static_cast<int>(std::clamp(value, static_cast<double>(low), static_cast<double>(high)));
  };
  // The low ends may go one past the clip and the high ends one before it, so that a line wholly
  // to one side gives an empty loop: with a clip of 0 to 319, a line near x = 400 gives 320 to
  // 319.
  const int x1 = within(std::floor(std::min(a.x, b.x) - half), clipX1_, clipX2_ + 1);
  const int x2 = within(std::ceil(std::max(a.x, b.x) + half), clipX1_ - 1, clipX2_);
  const int y1 = within(std::floor(std::min(a.y, b.y) - half), clipY1_, clipY2_ + 1);
  const int y2 = within(std::ceil(std::max(a.y, b.y) + half), clipY1_ - 1, clipY2_);
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      const double px = x + 0.5 - a.x, py = y + 0.5 - a.y;
      // The nearest point of the segment, as a fraction of its length. The clamp gives the line
      // round ends, and a segment of no length becomes a disc around a.
      const double t = length2 > 0 ? std::clamp((px * dx + py * dy) / length2, 0.0, 1.0) : 0.0;
      const double ex = px - t * dx, ey = py - t * dy;
      if (ex * ex + ey * ey <= half * half) set(x, y, colour);
    }
  }
}

void Canvas::path(const std::vector<Point>& points, int colour, int on, int off) {
  // Counted over the whole path, so that a dash carries on round a corner instead of starting
  // again at each point.
  long step = 0;
  for (std::size_t i = 1; i < points.size(); ++i) {
    // Pixels stepped along the longer axis, one per pixel.
    const Point a = points[i - 1], b = points[i];
    const int count = static_cast<int>(std::ceil(std::max(std::fabs(b.x - a.x), std::fabs(b.y - a.y))));
    // After the first segment, k = 0 is the pixel that ended the segment before; drawing it again
    // would count it twice in the dashes.
    for (int k = (i == 1 ? 0 : 1); k <= count; ++k) {
      const double t = count == 0 ? 0 : static_cast<double>(k) / count;
      // With on = 3 and off = 2, steps 0 to 2 are drawn, 3 and 4 skipped, and 5 is drawn again.
      if (off == 0 || step % (on + off) < on) {
        set(static_cast<int>(std::floor(a.x + t * (b.x - a.x))),
            static_cast<int>(std::floor(a.y + t * (b.y - a.y))), colour);
      }
      ++step;
    }
  }
}

void Canvas::polygon(const std::vector<Point>& points, const Paint& paint) {
  if (points.size() < 3) return;
  double top = points[0].y, bottom = points[0].y;
  for (const Point& p : points) top = std::min(top, p.y), bottom = std::max(bottom, p.y);
  // Unlike rect, the shade is spread over the part of the height inside the clip, so a shape
  // reaching far beyond it still shows the full run of colours.
  const double paintTop = std::max(top, static_cast<double>(clipY1_));
  const double paintBottom = std::min(bottom, static_cast<double>(clipY2_ + 1));
  for (int y = std::max(0, static_cast<int>(std::floor(top)));
       y <= std::min(height_ - 1, static_cast<int>(bottom)); ++y) {
    const double cy = y + 0.5;
    std::vector<double> crossings;
    for (std::size_t i = 0; i < points.size(); ++i) {
      const Point a = points[i], b = points[(i + 1) % points.size()];
      // The test is half-open: a corner exactly on the scan line belongs to one side only, so the
      // crossings stay even in number. A horizontal edge never counts, which keeps b.y - a.y from
      // being zero.
      if ((a.y <= cy) != (b.y <= cy)) crossings.push_back(a.x + (cy - a.y) / (b.y - a.y) * (b.x - a.x));
    }
    // Sorted from left to right, each pair of crossings bounds a stretch inside the shape; this is
    // the even-odd rule.
    std::sort(crossings.begin(), crossings.end());
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
      // Pixels whose centre lies between the two crossings.
      const int from = static_cast<int>(std::ceil(crossings[i] - 0.5));
      const int to = static_cast<int>(std::floor(crossings[i + 1] - 0.5));
      for (int x = std::max(from, 0); x <= std::min(to, width_ - 1); ++x)
        set(x, y, paint.at(cy, paintTop, paintBottom));
    }
  }
}

// One flag per canvas pixel, set where the centre lies in the ellipse; the clip is left to set().
// top and bottom become the first and last rows covered, or height_ and -1 when none is, so that
// the callers' loops do not run.
std::vector<bool> Canvas::ellipseMask(Point centre, double rx, double ry, int& top, int& bottom) const {
  std::vector<bool> mask(pixels_.size(), false);
  top = height_, bottom = -1;
  for (int y = 0; y < height_; ++y) {
    const double dy = (y + 0.5 - centre.y) / ry;
    if (dy * dy > 1) continue;
    for (int x = 0; x < width_; ++x) {
      const double dx = (x + 0.5 - centre.x) / rx;
      if (dx * dx + dy * dy <= 1) {
        mask[static_cast<std::size_t>(y * width_ + x)] = true;
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
    }
  }
  return mask;
}

void Canvas::ellipse(Point centre, double rx, double ry, const Paint& paint) {
  int top = 0, bottom = 0;
  const std::vector<bool> mask = ellipseMask(centre, rx, ry, top, bottom);
  for (int y = top; y <= bottom; ++y) {
    for (int x = 0; x < width_; ++x) {
      if (mask[static_cast<std::size_t>(y * width_ + x)]) set(x, y, paint.at(y, top, bottom));
    }
  }
}

void Canvas::ring(Point centre, double rx, double ry, double width, const Paint& paint) {
  int top = 0, bottom = 0, innerTop = 0, innerBottom = 0;
  const std::vector<bool> outer = ellipseMask(centre, rx, ry, top, bottom);
  // The band is thinned vertically in proportion: radii 100 and 50 with a width of 10 leave an
  // inner ellipse of 90 and 45. The inner rows are not needed, as the shade follows the outer
  // ellipse.
  const std::vector<bool> inner =
      ellipseMask(centre, rx - width, ry - width * ry / rx, innerTop, innerBottom);
  for (int y = top; y <= bottom; ++y) {
    for (int x = 0; x < width_; ++x) {
      const auto i = static_cast<std::size_t>(y * width_ + x);
      if (outer[i] && !inner[i]) set(x, y, paint.at(y, top, bottom));
    }
  }
}

void Canvas::wheel(Point centre, double rx, double ry, int segments, double startDegrees,
                   const std::vector<int>& colours) {
  if (segments <= 0 || colours.empty()) return;
  int top = 0, bottom = 0;
  const std::vector<bool> mask = ellipseMask(centre, rx, ry, top, bottom);
  for (int y = top; y <= bottom; ++y) {
    for (int x = 0; x < width_; ++x) {
      if (!mask[static_cast<std::size_t>(y * width_ + x)]) continue;
      // The angle on the round wheel that the ellipse stands for.
      double degrees =
          std::atan2((y + 0.5 - centre.y) / ry, (x + 0.5 - centre.x) / rx) * 180 / std::numbers::pi;
      // The 720 lifts the difference above zero before fmod, which would keep a minus sign. With a
      // start of 90, an angle of -135 becomes 495 and then 135. Angles run clockwise because y
      // grows downwards.
      degrees = std::fmod(degrees - startDegrees + 720, 360);
      // 135 degrees on a wheel of 24 segments is segment 9, which takes colour 1 of a list of
      // four. The remainder by segments guards against rounding up at 360.
      const int segment = static_cast<int>(degrees / (360.0 / segments)) % segments;
      set(x, y, colours[static_cast<std::size_t>(segment) % colours.size()]);
    }
  }
}

void Canvas::edge(int from, int nearFirst, int nearLast, int to) {
  // Neighbours are looked up in a copy, so a pixel changed by this pass cannot make its own
  // neighbours change in turn.
  const std::vector<std::uint8_t> before = pixels_;
  const auto near = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
    const int c = before[static_cast<std::size_t>(y * width_ + x)];
    return c >= nearFirst && c <= nearLast;
  };
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      if (before[static_cast<std::size_t>(y * width_ + x)] != from) continue;
      if (near(x - 1, y) || near(x + 1, y) || near(x, y - 1) || near(x, y + 1)) set(x, y, to);
    }
  }
}

void Canvas::stars(std::uint32_t seed, int count, int x1, int y1, int x2, int y2, int firstColour,
                   int lastColour) {
  // Unsigned arithmetic wraps at 32 bits by definition, which keeps the sequence the same on every
  // platform.
  std::uint32_t state = seed * 2654435761u + 1;
  const auto next = [&](int range) {
    state = state * 1664525u + 1013904223u;
    // The low eight bits are dropped, as they repeat after short periods in a generator of this
    // kind. A range below 1 counts as 1, so the remainder is never by zero.
    return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(std::max(range, 1)));
  };
  for (int i = 0; i < count; ++i) {
    // The order of the draws (x, y, colour, brightness) is part of the result: another order gives
    // another picture for the same seed.
    const int x = x1 + next(x2 - x1 + 1);
    const int y = y1 + next(y2 - y1 + 1);
    const int colour = firstColour + next(lastColour - firstColour + 1);
    set(x, y, colour);
    // One star in eight is a bright one with four rays.
    if (next(8) == 0) {
      set(x - 1, y, firstColour), set(x + 1, y, firstColour), set(x, y - 1, firstColour),
          set(x, y + 1, firstColour);
      set(x, y, lastColour);
    }
  }
}

void Canvas::text(std::string_view cp862, bool smallFont, double centreX, double top, double scaleX,
                  double scaleY, const Paint& fill, int outline, int shadow, int shadowDx, int shadowDy) {
  const int glyphHeight = smallFont ? 8 : 16;
  // Zero outside the glyph's own cell, so letters are not blended with their neighbours. The
  // highest bit is the leftmost column.
  const auto fontBit = [&](std::uint8_t c, int column, int row) -> double {
    if (column < 0 || column > 7 || row < 0 || row >= glyphHeight) return 0;
    const std::uint8_t bits = smallFont ? runtime::kFont8x8[c][static_cast<std::size_t>(row)]
                                        : runtime::kFont8x16[c][static_cast<std::size_t>(row)];
    return (bits >> (7 - column)) & 1;
  };
  const double textWidth = 8.0 * scaleX * static_cast<double>(cp862.size());
  const int left = static_cast<int>(std::lround(centreX - textWidth / 2));
  const int width = static_cast<int>(std::ceil(textWidth));
  const int height = static_cast<int>(std::ceil(glyphHeight * scaleY));
  // Room round the text for the outline's one pixel and for the shadow's offset, whichever way it
  // goes.
  const int margin = 2 + std::max(std::abs(shadowDx), std::abs(shadowDy));

  // The letters as a mask: the font's pixels sampled bilinearly and cut at one half, so enlarged
  // strokes get rounded corners and smooth diagonals instead of steps. Only the part that can show is
  // made, with the margin that its outline and shadow reach from: a text far wider than the canvas costs
  // the canvas.
  const int maskWidth = width + 2 * margin, maskHeight = height + 2 * margin;
  const int originX = left - margin, originY = static_cast<int>(std::lround(top)) - margin;
  // The window is the clip in mask coordinates, widened by the margin: a letter pixel just outside
  // the clip may still cast an outline or shadow into it.
  const int uLow = std::max(0, clipX1_ - originX - margin);
  const int uHigh = std::min(maskWidth - 1, clipX2_ - originX + margin);
  const int vLow = std::max(0, clipY1_ - originY - margin);
  const int vHigh = std::min(maskHeight - 1, clipY2_ - originY + margin);
  if (uLow > uHigh || vLow > vHigh) return;
  const int windowWidth = uHigh - uLow + 1;
  std::vector<bool> mask(static_cast<std::size_t>(windowWidth) * static_cast<std::size_t>(vHigh - vLow + 1),
                         false);
  const auto maskAt = [&](int u, int v) {
    return static_cast<std::size_t>(v - vLow) * static_cast<std::size_t>(windowWidth) +
           static_cast<std::size_t>(u - uLow);
  };
  for (int v = std::max(0, vLow - margin); v < std::min(height, vHigh - margin + 1); ++v) {
    for (int u = std::max(0, uLow - margin); u < std::min(width, uHigh - margin + 1); ++u) {
      // From here back to the font: at scale 2, u = 20 gives gx = 10.25, so letter 1, and fx =
      // 1.75, a blend of its columns 1 and 2 with weights 0.25 and 0.75.
      const double gx = (u + 0.5) / scaleX;
      const auto index = static_cast<std::size_t>(gx / 8);
      // The width is rounded up, so the last column can fall past the text: one letter at scale
      // 1.3 has 11 columns, and column 10 maps to 8.08.
      if (index >= cp862.size()) continue;
      const auto c = static_cast<std::uint8_t>(cp862[index]);
      const double fx = gx - 8.0 * static_cast<double>(index) - 0.5;
      const double fy = (v + 0.5) / scaleY - 0.5;
      const int cx = static_cast<int>(std::floor(fx)), cy = static_cast<int>(std::floor(fy));
      const double ax = fx - cx, ay = fy - cy;
      const double value = (1 - ax) * (1 - ay) * fontBit(c, cx, cy) + ax * (1 - ay) * fontBit(c, cx + 1, cy) +
                           (1 - ax) * ay * fontBit(c, cx, cy + 1) + ax * ay * fontBit(c, cx + 1, cy + 1);
      if (value >= 0.5) mask[maskAt(u + margin, v + margin)] = true;
    }
  }
  // False outside the window, so the shifted lookups for outline and shadow cannot leave the mask.
  const auto masked = [&](int u, int v) {
    return u >= uLow && v >= vLow && u <= uHigh && v <= vHigh && mask[maskAt(u, v)];
  };
  const auto outlined = [&](int u, int v) {
    for (int dv = -1; dv <= 1; ++dv) {
      for (int du = -1; du <= 1; ++du) {
        if (masked(u + du, v + dv)) return true;
      }
    }
    return false;
  };
  const bool thick = outline >= 0;
  // The pixels that can show: the canvas's clip, in the mask's own coordinates.
  const int shownULow = clipX1_ - originX, shownUHigh = clipX2_ - originX;
  const int shownVLow = clipY1_ - originY, shownVHigh = clipY2_ - originY;
  // The shadow goes first, so that the letters and outline of the next pass cover it. With an
  // outline, the shadow is that of the outlined letters.
  for (int v = std::max(-margin, shownVLow); v < std::min(maskHeight + margin, shownVHigh + 1); ++v) {
    for (int u = std::max(-margin, shownULow); u < std::min(maskWidth + margin, shownUHigh + 1); ++u) {
      if (shadow >= 0 &&
          (thick ? outlined(u - shadowDx, v - shadowDy) : masked(u - shadowDx, v - shadowDy))) {
        set(originX + u, originY + v, shadow);
      }
    }
  }
  for (int v = std::max(0, shownVLow); v < std::min(maskHeight, shownVHigh + 1); ++v) {
    for (int u = std::max(0, shownULow); u < std::min(maskWidth, shownUHigh + 1); ++u) {
      // A letter's pixel wins over the outline. The margin is taken off so that the shade runs
      // over the text's own height.
      if (masked(u, v)) {
        set(originX + u, originY + v, fill.at(v - margin, 0, height - 1));
      } else if (thick && outlined(u, v)) {
        set(originX + u, originY + v, outline);
      }
    }
  }
}

}  // namespace chidon::picgen
