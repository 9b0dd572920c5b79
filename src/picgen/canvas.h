#pragma once
// A 256-colour picture being drawn: colour indices, its palette, and the drawing operations the
// recipes use. Everything is cut at the canvas edges (and at the clip rectangle, when one is set).

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace chidon::picgen {

struct Rgb {
  std::uint8_t red = 0, green = 0, blue = 0;
  bool operator==(const Rgb&) const = default;
};

// A colour, or a vertical run of palette indices spread over the height of what is drawn.
struct Paint {
  int first = 0;
  int last = 0;
  int at(double y, double top, double bottom) const;
};

struct Point {
  double x = 0;
  double y = 0;
};

class Canvas {
 public:
  Canvas(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  std::array<Rgb, 256>& palette() { return palette_; }
  const std::array<Rgb, 256>& palette() const { return palette_; }

  int at(int x, int y) const;
  void set(int x, int y, int colour);
  // How many pixels the drawing so far has visited, drawn or cut away: its cost, which the operations
  // keep to what can be drawn however large their figures.
  std::uint64_t touches() const { return touches_; }
  void clip(int x1, int y1, int x2, int y2);
  void unclip();

  void fill(const Paint& paint);
  void rect(int x1, int y1, int x2, int y2, const Paint& paint);
  void frame(int x1, int y1, int x2, int y2, int colour);
  void line(Point a, Point b, int colour, double width = 1);
  // Dashed: on pixels drawn, off skipped, along the whole path.
  void path(const std::vector<Point>& points, int colour, int on = 1, int off = 0);
  // Filled by pixel centres (even-odd rule).
  void polygon(const std::vector<Point>& points, const Paint& paint);
  void ellipse(Point centre, double rx, double ry, const Paint& paint);
  // A band between the ellipse and one width pixels smaller across.
  void ring(Point centre, double rx, double ry, double width, const Paint& paint);
  // Segments of an ellipse starting at an angle (degrees, clockwise from the right), colours in turn.
  void wheel(Point centre, double rx, double ry, int segments, double startDegrees,
             const std::vector<int>& colours);
  // Every pixel of colour `from` with a 4-neighbour in [nearFirst, nearLast] becomes `to`.
  void edge(int from, int nearFirst, int nearLast, int to);
  // Scattered dots, the same for the same seed.
  void stars(std::uint32_t seed, int count, int x1, int y1, int x2, int y2, int firstColour, int lastColour);
  // Text in code page 862 bytes (visual order) from the 8x16 or 8x8 font, scaled smoothly, with an
  // optional outline and drop shadow (colour -1: none). x is the centre of the text, y its top.
  void text(std::string_view cp862, bool smallFont, double centreX, double top, double scaleX, double scaleY,
            const Paint& fill, int outline, int shadow, int shadowDx, int shadowDy);

 private:
  bool inside(int x, int y) const;
  std::vector<bool> ellipseMask(Point centre, double rx, double ry, int& top, int& bottom) const;

  int width_;
  int height_;
  std::vector<std::uint8_t> pixels_;
  std::array<Rgb, 256> palette_{};
  int clipX1_ = 0, clipY1_ = 0, clipX2_ = 0, clipY2_ = 0;
  std::uint64_t touches_ = 0;
};

}  // namespace chidon::picgen
