// Ellipses, lines, boxes and fills against plain models of their rules, pixel for pixel: each model walks
// every pixel with every test, as simply as the rule reads, and the drawing operations (which cut, skip
// and fill whole spans) must come out the same, at the screen's edges above all.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <deque>
#include <optional>
#include <random>
#include <string>

#include "screen_fixture.h"

namespace chidon {

namespace {

using Screen::LineKind;
using Pixels = std::array<std::uint8_t, runtime::kVideoBytes>;

// The models do all their clipping here, one pixel at a time, so their loops can run far off the
// screen. The coordinates are 64 bits wide to leave room for that.
void put(Pixels& screen, std::int64_t x, std::int64_t y, std::uint8_t colour) {
  if (x >= 0 && x < 320 && y >= 0 && y < 200) screen[static_cast<std::size_t>(y * 320 + x)] = colour;
}

// The ellipse's rule: column i from the centre (0 up to the horizontal radius rounded) has the height of
// the curve rounded, and its pixels run from there up to one below the previous column's height; the
// last column reaches down to the axis; all four quadrants mirrored.
void ellipseModel(Pixels& screen, int x, int y, double radius, std::uint8_t colour,
                  std::optional<double> aspect) {
  // The aspect's sign is dropped, and a missing one counts as 5/6. Below 1 it shrinks the vertical
  // radius, above 1 the horizontal: radius 156 with 0.6 gives 156 by 93.6, radius 40 with 7.0
  // about 5.7 by 40.
  const double a = aspect ? std::fabs(*aspect) : 5.0 / 6.0;
  double rx = radius, ry = radius;
  if (a < 1) ry = radius * a;
  if (a > 1) rx = radius / a;
  const auto height = [&](std::int64_t i) -> std::int64_t {
    // The column before the centre does not exist; with -1 its term in the maximum below is -2,
    // which never wins.
    if (i < 0) return -1;
    // The last column can lie beyond the curve, as a horizontal radius of 1.6 rounds to 2, and the
    // root would then be of a negative number. For radius 0 this also avoids dividing by zero.
    if (static_cast<double>(i) >= rx) return 0;
    const double di = static_cast<double>(i);
    // Halves round up. The order of multiplying and dividing matters: the cases with radius 1.5
    // and aspects 1.008 and 1.057 both have an exact centre height of 1.5, and only floating-point
    // rounding takes one to 2 and the other to 1.
    return static_cast<std::int64_t>(std::floor(ry * std::sqrt((rx - di) * (rx + di)) / rx + 0.5));
  };
  const auto last = static_cast<std::int64_t>(std::floor(rx + 0.5));
  for (std::int64_t i = 0; i <= last; ++i) {
    const std::int64_t low = i == last ? 0 : height(i);
    // Reaching up to one below the previous height closes the gaps where the curve is steep. For a
    // circle of radius 50 the heights at columns 48 and 49 are 14 and 10, so column 49 covers 10
    // to 13 and the last column, 50, covers 0 to 9.
    const std::int64_t high = std::max({low, height(i), height(i - 1) - 1});
    for (std::int64_t d = low; d <= high; ++d) {
      for (const std::int64_t px : {x - i, x + i}) {
        put(screen, px, y - d, colour);
        put(screen, px, y + d, colour);
      }
    }
  }
}

// The line's rule: step k along the longer axis, the other coordinate the share k * minor / major rounded
// with halves away from the start, drawn where the dash mask's bit for position phase + k is set.
std::int64_t lineModel(Pixels& screen, std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                       std::uint8_t colour, std::uint16_t style, std::int64_t phase) {
  const std::int64_t dx = x2 - x1, dy = y2 - y1;
  // Steps run from 0 to this length inclusive, so a line has one position more than its longer
  // side, and a single point has one.
  const std::int64_t major = std::max(std::llabs(dx), std::llabs(dy));
  for (std::int64_t k = 0; k <= major; ++k) {
    const auto along = [&](std::int64_t d) {
      // Start and end are the same point, and the division below would be by zero.
      if (major == 0) return std::int64_t{0};
      // Whole-number form of k * |d| / major + 1/2 rounded down. With sides 4 and 2 the shorter
      // one takes 0, 1, 1, 2, 2 for steps 0 to 4. For the longer side the share is exactly k. The
      // sign is put back afterwards, so halves go away from the start in both directions.
      const std::int64_t share = (2 * k * std::llabs(d) + major) / (2 * major);
      return d < 0 ? -share : share;
    };
    // Position 0 tests the mask's highest bit and position 16 starts over, so 0xFF00 draws eight
    // pixels and skips eight. A position off the screen still uses up its bit; a drawing routine
    // that cuts the line first has to advance the mask by what it cut.
    if (((style >> (15 - (phase + k) % 16)) & 1) != 0) put(screen, x1 + along(dx), y1 + along(dy), colour);
  }
  // Counts every position, drawn or not, so that a box can carry the mask on into its next side.
  return major + 1;
}

// The box outline's rule: clockwise from the top left corner, each pixel once, the mask running on.
void boxModel(Pixels& screen, int x1, int y1, int x2, int y2, std::uint8_t colour, std::uint16_t style) {
  // Sorting the corners makes the outline, and with it the dash pattern, independent of which two
  // opposite corners were given and in what order.
  const std::int64_t l = std::min(x1, x2), r = std::max(x1, x2), t = std::min(y1, y2), b = std::max(y1, y2);
  std::int64_t phase = lineModel(screen, l, t, r, t, colour, style, 0);
  // The top side was the whole box. Going on would run the right side from t + 1 back to b and
  // colour a pixel below it.
  if (b == t) return;
  phase += lineModel(screen, r, t + 1, r, b, colour, style, phase);
  // A box one column wide is complete after its right side, for the same reason.
  if (r == l) return;
  phase += lineModel(screen, r - 1, b, l, b, colour, style, phase);
  // The left side lacks both corners, which are drawn already, so it exists only from three rows
  // on. A box of 4 by 3 takes 4 + 2 + 3 + 1 = 10 positions, its whole outline with no pixel
  // counted twice.
  if (b - t >= 2) lineModel(screen, l, b - 1, l, t + 1, colour, style, phase);
}

// The fill's rule: every pixel reached from the start by steps left, right, up and down without meeting
// the border colour becomes the fill colour; a plain breadth-first search.
void fillModel(Pixels& screen, int x, int y, std::uint8_t fill, std::uint8_t border) {
  // A start off the screen or on the border colour leaves the picture as it is.
  if (x < 0 || x >= 320 || y < 0 || y >= 200 || screen[static_cast<std::size_t>(y * 320 + x)] == border)
    return;
  // Visited pixels are kept apart from their colours, so fill colour already in the region can be
  // crossed. Marking a pixel when it is queued, not when it is painted, lets it enter the queue
  // once only.
  std::array<bool, runtime::kVideoBytes> seen{};
  std::deque<std::pair<int, int>> queue{{x, y}};
  seen[static_cast<std::size_t>(y * 320 + x)] = true;
  while (!queue.empty()) {
    const auto [px, py] = queue.front();
    queue.pop_front();
    // Painting during the search cannot mislead it even when fill and border are the same colour,
    // because a painted pixel is already marked as seen.
    screen[static_cast<std::size_t>(py * 320 + px)] = fill;
    for (const auto& [nx, ny] : {std::pair{px - 1, py}, {px + 1, py}, {px, py - 1}, {px, py + 1}}) {
      if (nx < 0 || nx >= 320 || ny < 0 || ny >= 200) continue;
      const auto at = static_cast<std::size_t>(ny * 320 + nx);
      if (seen[at] || screen[at] == border) continue;
      seen[at] = true;
      queue.emplace_back(nx, ny);
    }
  }
}

// Gives the machine's own memory, not a copy: a test can also put a whole picture in place by
// assigning to it.
Pixels& graphics() {
  return runtime::machine().video.graphics;
}

// The text cells lie right after graphics memory: a store past its end would show there.
bool textUntouched() {
  // Compares with the blank cells that a reset leaves, so it holds only as long as a test prints
  // no text.
  return std::all_of(runtime::machine().video.text.begin(), runtime::machine().video.text.end(),
                     [](const runtime::TextCell& cell) { return cell.character == ' ' && cell.colour == 7; });
}

// A screen of blobs in a few colours, so that fills meet borders, other colours and their own colour.
Pixels blobs(std::mt19937& random, int count, int colours) {
  Pixels screen{};
  for (int i = 0; i < count; ++i) {
    const int cx = static_cast<int>(random() % 320), cy = static_cast<int>(random() % 200);
    const int r = 1 + static_cast<int>(random() % 30);
    const auto colour = static_cast<std::uint8_t>(random() % static_cast<unsigned>(colours));
    for (int y = cy - r; y <= cy + r; ++y) {
      for (int x = cx - r; x <= cx + r; ++x) {
        // Pixels whose coordinates add up to a multiple of 7 are left out of each disc, which
        // pierces it with single holes where whatever lay beneath shows through. Discs of colour 0
        // cut into earlier ones, so regions get ragged edges and islands.
        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r && (x + y) % 7 != 0) put(screen, x, y, colour);
      }
    }
  }
  return screen;
}

// Where two screens differ first, for the failure message.
std::string firstDifference(const Pixels& got, const Pixels& expected) {
  // Goes row by row, so the position reported is the topmost difference, and the leftmost within
  // its row.
  for (std::size_t at = 0; at < got.size(); ++at) {
    if (got[at] != expected[at]) {
      return "(" + std::to_string(at % 320) + ", " + std::to_string(at / 320) +
             "): " + std::to_string(got[at]) + " instead of " + std::to_string(expected[at]);
    }
  }
  return "none";
}

TEST_F(GraphicsTest, EllipsesAreTheirRulePixelForPixel) {
  struct Case {
    const char* rule;
    int x, y;
    double radius;
    std::optional<double> aspect;
  };
  // Many rows come in pairs one pixel apart, to catch an error of one in the cutting: centre 50
  // with radius 50 puts the leftmost column at 0, centre 49 at -1; on the right, 269 ends at 319
  // and 270 at 320.
  const Case cases[] = {
      {"wholly on the screen, the backdrop's largest ring", 160, 100, 156, 0.6},
      {"the farewell ellipse", 160, 75, 140, 0.4},
      {"cut by the left edge", 0, 100, 50, 1.0},
      {"cut by the right edge, centre off the screen", 330, 60, 40, 0.5},
      {"cut by the top and the bottom", 160, 100, 40, 7.0},
      {"centre off the top left corner", -20, -10, 60, std::nullopt},
      {"only its far side on the screen", -150, 100, 155, 1.0},
      {"just touching the bottom row", 100, 250, 50, 1.0},
      {"a radius of a half", 10, 10, 0.5, 1.0},
      {"radius 0 at the corner", 319, 199, 0, 1.0},
      {"aspect 0: a flat line", 160, 0, 70, 0.0},
      {"a ring wider than the screen", 160, 100, 400, 0.3},
      {"its leftmost column the screen's first", 50, 100, 50, 1.0},
      {"its leftmost column just off the screen", 49, 100, 50, 1.0},
      {"its rightmost column the screen's last", 269, 100, 50, 1.0},
      {"its rightmost column just off the screen", 270, 100, 50, 1.0},
      {"its top row the screen's first", 160, 50, 50, 1.0},
      {"its top row just off the screen", 160, 49, 50, 1.0},
      {"its bottom row the screen's last", 160, 149, 50, 1.0},
      {"its bottom row just off the screen", 160, 150, 50, 1.0},
      {"a height of exactly one and a half rounds up", 100, 100, 1.5, 1.008},
      {"a height a hair under one and a half rounds down", 100, 100, 1.5, 1.057},
  };
  for (const Case& c : cases) {
    // Each case needs a fresh, empty screen, because the model starts from zeros and pixels left
    // by the case before would count as differences.
    runtime::resetMachine();
    Screen::setGraphicsMode();
    Screen::circle(c.x, c.y, c.radius, 7, c.aspect);
    Pixels expected{};
    ellipseModel(expected, c.x, c.y, c.radius, 7, c.aspect);
    EXPECT_TRUE(graphics() == expected)
        << c.rule << ": first difference " << firstDifference(graphics(), expected);
    EXPECT_TRUE(textUntouched()) << c.rule;
  }
  // The fixed seed makes every run draw the same shapes, so a failing round can be repeated.
  std::mt19937 random(3);
  for (int round = 0; round < 400; ++round) {
    // Centres run from -90 to 409 across and -100 to 299 down, with radii up to about 235, so
    // shapes are cut at all four edges. One in five goes without an aspect.
    const int x = static_cast<int>(random() % 500) - 90, y = static_cast<int>(random() % 400) - 100;
    const double radius = static_cast<double>(random() % 4000) / 17.0;
    const std::optional<double> aspect =
        random() % 5 == 0 ? std::nullopt
                          : std::optional<double>(static_cast<double>(random() % 3000) / 1000.0);
    runtime::resetMachine();
    Screen::setGraphicsMode();
    Screen::circle(x, y, radius, 9, aspect);
    Pixels expected{};
    ellipseModel(expected, x, y, radius, 9, aspect);
    // Stops at the first bad round. The text cells are looked at first, since a store past
    // graphics memory is the graver error and might leave the picture itself right.
    ASSERT_TRUE(textUntouched()) << "centre " << x << "," << y << " radius " << radius;
    ASSERT_TRUE(graphics() == expected) << "centre " << x << "," << y << " radius " << radius
                                        << ": first difference " << firstDifference(graphics(), expected);
  }
}

TEST_F(GraphicsTest, LinesAndBoxesAreTheirRulePixelForPixel) {
  struct Case {
    const char* rule;
    int x1, y1, x2, y2;
    LineKind kind;
    std::uint16_t style;
  };
  const Case cases[] = {
      {"across the whole top row, solid", -50, 0, 400, 0, LineKind::Line, 0xFFFF},
      {"down the last column, solid, drawn upwards", 319, 250, 319, -30, LineKind::Line, 0xFFFF},
      {"across the bottom row right to left, dashed", 330, 199, -7, 199, LineKind::Line, 0xF0F0},
      {"down the first column, dashed", 0, -3, 0, 205, LineKind::Line, 0xAAAA},
      {"a steep line leaving at the bottom", 10, 150, 40, 330, LineKind::Line, 0xFFFF},
      {"a shallow line entering at the left", -300, 20, 100, 60, LineKind::Line, 0xFF00},
      {"a box round the screen's edges", 0, 0, 319, 199, LineKind::Box, 0xFFFF},
      {"a box cut by the right and bottom edges, dashed", 300, 180, 340, 220, LineKind::Box, 0xCCCC},
      {"a box one column wide at the left edge", 0, 10, 0, 40, LineKind::Box, 0xFFFF},
      {"a box one row high at the bottom edge", 20, 199, 60, 199, LineKind::Box, 0x8001},
      {"the squares' smallest box", 17, 17, 17, 17, LineKind::Box, 0xFFFF},
  };
  for (const Case& c : cases) {
    runtime::resetMachine();
    Screen::setGraphicsMode();
    Screen::line(c.x1, c.y1, c.x2, c.y2, 5, c.kind, c.style);
    Pixels expected{};
    // The kind decides the model. Both get the corners as given, although the box sorts them and
    // the line keeps its direction, which decides where the dashes begin.
    if (c.kind == LineKind::Box) {
      boxModel(expected, c.x1, c.y1, c.x2, c.y2, 5, c.style);
    } else {
      lineModel(expected, c.x1, c.y1, c.x2, c.y2, 5, c.style, 0);
    }
    EXPECT_TRUE(graphics() == expected)
        << c.rule << ": first difference " << firstDifference(graphics(), expected);
    EXPECT_TRUE(textUntouched()) << c.rule;
  }
  std::mt19937 random(5);
  // From solid to sparse: 0x8421 sets every fifth bit, and 0x0001 draws only the last of each
  // sixteen positions, so a mask out of step by one shows at once.
  const std::uint16_t styles[] = {0xFFFF, 0xFF00, 0xAAAA, 0x8421, 0x0001};
  for (int round = 0; round < 600; ++round) {
    const auto coordinate = [&](int range) {
      // With range 400 this gives -200 to 599, with 300 it gives -150 to 449: many ends lie off
      // the screen, and lines enter and leave through every edge.
      return static_cast<int>(random() % static_cast<unsigned>(2 * range)) - range / 2;
    };
    const int x1 = coordinate(400), y1 = coordinate(300), x2 = coordinate(400), y2 = coordinate(300);
    const std::uint16_t style = styles[random() % 5];
    const bool box = random() % 3 == 0;
    runtime::resetMachine();
    Screen::setGraphicsMode();
    Screen::line(x1, y1, x2, y2, 6, box ? LineKind::Box : LineKind::Line, style);
    Pixels expected{};
    if (box) {
      boxModel(expected, x1, y1, x2, y2, 6, style);
    } else {
      lineModel(expected, x1, y1, x2, y2, 6, style, 0);
    }
    ASSERT_TRUE(graphics() == expected)
        << x1 << "," << y1 << " to " << x2 << "," << y2 << (box ? " box" : " line") << ": first difference "
        << firstDifference(graphics(), expected);
  }
}

TEST_F(GraphicsTest, PaintFillsWhatAPlainSearchReaches) {
  struct Case {
    const char* rule;
    int x, y, fill, border;
    void (*scene)();
  };
  // In the dashed box the top takes 101 positions, so the right side starts at position 5 of the
  // mask and its first gap falls on rows 8 to 11, where the fill gets out.
  const Case cases[] = {
      {"the whole empty screen", 0, 0, 255, 255, [] {}},
      {"from the bottom right corner, bounded by a box on the edges", 319, 199, 4, 1,
       [] { Screen::line(200, 100, 319, 199, 1, LineKind::Box); }},
      {"an outline open at the screen's edge lets the fill out along it", 50, 50, 4, 1,
       [] { Screen::line(0, 0, 100, 100, 1, LineKind::Box, 0xFFF0); }},
      {"the fill colour already inside the region is crossed, not a wall", 160, 75, 54, 15,
       [] {
         Screen::circle(160, 75, 140, 15, 0.4);
         Screen::line(100, 40, 220, 110, 54, LineKind::Box);
         // Covers the starting point, so the fill begins on its own colour and must still spread
         // through the ellipse.
         Screen::line(150, 70, 170, 80, 54, LineKind::FilledBox);
       }},
      {"the fill colour is the border: the fill stops at its own colour", 160, 100, 91, 91,
       [] { Screen::circle(160, 100, 90, 91, 0.6); }},
      {"runs that start at column 0 and end at column 319", 5, 5, 3, 2,
       [] {
         // The bars start at columns 1 to 5 and end at 312 to 318, so the bands between them are
         // joined only along the screen's two side edges. A fill that mishandles the first or last
         // column stays in its band.
         for (int y = 0; y < 200; y += 3) Screen::line(1 + y % 5, y, 318 - y % 7, y, 2);
       }},
  };
  for (const Case& c : cases) {
    runtime::resetMachine();
    Screen::setGraphicsMode();
    c.scene();
    // Copied after the scene is drawn and before the fill, so the model and the real operation
    // start from the same picture.
    Pixels expected = graphics();
    fillModel(expected, c.x, c.y, static_cast<std::uint8_t>(c.fill), static_cast<std::uint8_t>(c.border));
    Screen::paint(c.x, c.y, c.fill, c.border);
    EXPECT_TRUE(graphics() == expected)
        << c.rule << ": first difference " << firstDifference(graphics(), expected);
    EXPECT_TRUE(textUntouched()) << c.rule;
  }
  std::mt19937 random(7);
  for (int round = 0; round < 150; ++round) {
    runtime::resetMachine();
    Screen::setGraphicsMode();
    // Between 5 and 64 discs in colours 0 to 3. Fill and border come from the same four, so the
    // start is often on the border, and fill and border often coincide.
    graphics() = blobs(random, 5 + static_cast<int>(random() % 60), 4);
    const int x = static_cast<int>(random() % 320), y = static_cast<int>(random() % 200);
    const int fill = static_cast<int>(random() % 4);
    const std::optional<int> border =
        random() % 4 == 0 ? std::nullopt : std::optional<int>(static_cast<int>(random() % 4));
    Pixels expected = graphics();
    fillModel(expected, x, y, static_cast<std::uint8_t>(fill),
              static_cast<std::uint8_t>(border.value_or(fill)));
    Screen::paint(x, y, fill, border);
    ASSERT_TRUE(graphics() == expected) << "from " << x << "," << y << " fill " << fill
                                        << ": first difference " << firstDifference(graphics(), expected);
  }
}

}  // namespace

}  // namespace chidon
