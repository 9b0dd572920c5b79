/*
 * Exercises the drawing functions of Screen on a 320 by 200 graphics screen and checks the pixels
 * they leave. A test draws in chosen colours, then reads the result back with Screen::point for a
 * single pixel or with countOf, pixelsOf and rowPattern for a colour. The screen belongs to the
 * state behind runtime::machine(), so the loops over case tables call resetMachine and then
 * setGraphicsMode before each case; otherwise pixels of an earlier case would be counted again.
 * Expected values come from arithmetic on the coordinates or from the true curve.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "screen_fixture.h"

namespace chidon {

namespace {

using Screen::LineKind;

TEST_F(GraphicsTest, DashMaskGivesOneBitPerPixelPositionHighestFirst) {
  struct Case {
    const char* rule;
    int x1, x2;
    std::uint16_t style;
    const char* row;  // x = 0..19 of row 0
  };
  const Case cases[] = {
      {"solid by default", 0, 19, 0xFFFF, "####################"},
      {"8 on, 8 off, then the mask starts again", 0, 19, 0xFF00, "########........####"},
      {"every other pixel", 0, 19, 0xAAAA, "#.#.#.#.#.#.#.#.#.#."},
      {"one dot every 16", 0, 19, 0x8000, "#...............#..."},
      {"the mask starts at the first point given", 19, 0, 0xFF00, "####........########"},
      {"pixels off the screen still use up mask bits", -4, 19, 0xFF00, "####........########"},
  };
  for (const Case& c : cases) {
    runtime::resetMachine();
    Screen::setGraphicsMode();
    // Bit 15 belongs to the first point given, and position 16 starts over at bit 15. From x = -4
    // with 0xFF00, positions 0 to 3 fall off the screen, 4 to 7 set x = 0 to 3, 8 to 15 leave x =
    // 4 to 11 empty, and 16 to 23 set x = 12 to 19.
    Screen::line(c.x1, 0, c.x2, 0, 9, LineKind::Line, c.style);
    EXPECT_EQ(rowPattern(0, 20, 9), c.row) << c.rule;
    // The pattern covers 20 columns of row 0; the count over the screen also catches stray pixels
    // elsewhere. It reads exactly 20 characters, so a row in the table must be that long.
    EXPECT_EQ(countOf(9), static_cast<int>(std::count(c.row, c.row + 20, '#'))) << c.rule;
  }
}

TEST_F(GraphicsTest, LineHasOnePixelPerStepNearTheTrueLine) {
  struct Case {
    int x1, y1, x2, y2;
  };
  const Case cases[] = {{0, 0, 4, 2},     {10, 10, 10, 10},  {50, 5, 3, 40},     {100, 199, 319, 0},
                        {7, 100, 8, 190}, {300, 20, 20, 21}, {160, 0, 160, 199}, {0, 50, 319, 50}};
  for (const Case& c : cases) {
    runtime::resetMachine();
    Screen::setGraphicsMode();
    Screen::line(c.x1, c.y1, c.x2, c.y2, 4);
    const int dx = c.x2 - c.x1, dy = c.y2 - c.y1;
    // A line takes one step per pixel along its longer axis, so with both ends it has steps + 1
    // pixels: (0,0) to (4,2) gives 5, and a line of one point gives 1.
    const int steps = std::max(std::abs(dx), std::abs(dy));
    const std::vector<Pixel> drawn = pixelsOf(4);
    EXPECT_EQ(static_cast<int>(drawn.size()), steps + 1) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    EXPECT_EQ(Screen::point(c.x1, c.y1), 4);
    EXPECT_EQ(Screen::point(c.x2, c.y2), 4);
    const double length = std::hypot(dx, dy);
    for (const auto& [x, y] : drawn) {
      // A line of one point would divide 0 by 0 below.
      if (length == 0) continue;
      // Distance from the true line, at most half a pixel along the minor axis.
      const double off = static_cast<double>(std::abs(dy * (x - c.x1) - dx * (y - c.y1))) /
                         std::max(std::abs(dx), std::abs(dy));
      // For (0,0) to (4,2) the pixel (1,0) gives |2 * 1 - 4 * 0| / 4 = 0.5, exactly the limit. The
      // tiny allowance keeps rounding from failing such a halfway pixel.
      EXPECT_LE(off, 0.5 + 1e-9) << x << "," << y;
    }
  }
}

TEST_F(GraphicsTest, BoxesAreTheSameWhicheverCornersAreGiven) {
  const int corners[4][4] = {{10, 20, 30, 40}, {30, 40, 10, 20}, {30, 20, 10, 40}, {10, 40, 30, 20}};
  for (const auto& k : corners) {
    runtime::resetMachine();
    Screen::setGraphicsMode();
    Screen::line(k[0], k[1], k[2], k[3], 5, LineKind::Box);
    // The shift by 200 columns keeps the two boxes apart, so both can be checked on one screen.
    Screen::line(k[0] + 200, k[1], k[2] + 200, k[3], 6, LineKind::FilledBox, 0x0F0F);  // style ignored
    // Both corners count, so columns 10 to 30 are 21 pixels. The sides add 19 each, because their
    // end pixels already belong to the top and bottom rows.
    EXPECT_EQ(countOf(5), 2 * 21 + 2 * 19);
    EXPECT_EQ(countOf(6), 21 * 21);
    for (int y = 20; y <= 40; ++y) {
      for (int x = 10; x <= 30; ++x) {
        const bool edge = x == 10 || x == 30 || y == 20 || y == 40;
        EXPECT_EQ(Screen::point(x, y), edge ? 5 : 0) << x << "," << y;
        EXPECT_EQ(Screen::point(x + 200, y), 6);
      }
    }
  }
}

TEST_F(GraphicsTest, BoxMaskRunsClockwiseFromTheTopLeftAcrossTheEdges) {
  struct Case {
    const char* rule;
    int x1, y1, x2, y2;
    std::uint16_t style;
    std::set<Pixel> drawn;
  };
  // Mask 0xAAAA sets positions 0, 2, 4, 6 and 8, whichever corner is given first. In the last case
  // 0x0200 is bit 9, which is position 15 - 9 = 6, while the box has only positions 0 to 5, so
  // nothing is drawn.
  const Case cases[] = {
      // Positions: top (0,0) (1,0) (2,0) (3,0), right (3,1) (3,2), bottom (2,2) (1,2) (0,2), left (0,1).
      {"every other position", 3, 2, 0, 0, 0xAAAA, {{0, 0}, {2, 0}, {3, 1}, {2, 2}, {0, 2}}},
      {"the odd positions", 0, 0, 3, 2, 0x5555, {{1, 0}, {3, 0}, {3, 2}, {1, 2}, {0, 1}}},
      {"a box one pixel wide is one run down", 5, 0, 5, 3, 0xAAAA, {{5, 0}, {5, 2}}},
      {"a box one pixel high is one run across", 0, 4, 3, 4, 0x5555, {{1, 4}, {3, 4}}},
      {"a box of one pixel", 7, 7, 7, 7, 0x8000, {{7, 7}}},
      // Six positions, all on the top and bottom rows: nothing is left for position 6.
      {"a box two pixels high has no left edge between its corners", 0, 0, 2, 1, 0x0200, {}},
  };
  for (const Case& c : cases) {
    runtime::resetMachine();
    Screen::setGraphicsMode();
    Screen::line(c.x1, c.y1, c.x2, c.y2, 8, LineKind::Box, c.style);
    const std::vector<Pixel> drawn = pixelsOf(8);
    // Sets leave out the order in which pixelsOf lists the pixels, which differs from the
    // clockwise order of the mask.
    EXPECT_EQ(std::set<Pixel>(drawn.begin(), drawn.end()), c.drawn) << c.rule;
  }
}

// The text cells as bytes, character and colour of each.
std::vector<std::uint8_t> textBytes() {
  std::vector<std::uint8_t> bytes;
  for (const runtime::TextCell& cell : runtime::machine().video.text) {
    bytes.push_back(cell.character);
    bytes.push_back(cell.colour);
  }
  return bytes;
}

TEST_F(GraphicsTest, ExtremeCoordinatesAreCutAtTheEdges) {
  struct Case {
    const char* rule;
    void (*draw)();
    // A negative count is not checked; the ellipse cut by the left edge uses this and relies on
    // its one known pixel.
    int expectedCount;
    Pixel inside;  // a pixel that must be drawn (x < 0: none)
  };
  // The counts follow from the cutting. The diagonal has x = y, so it shows for 0 to 199, 200
  // pixels. The box from (-10,-10) to (10,10) shows 11 pixels of its right edge and 11 of its
  // bottom edge, which share (10,10): 21. The distance from INT_MIN to INT_MAX does not fit in an
  // int, so these cases also exercise the arithmetic on differences.
  const Case cases[] = {
      {"a line across the whole row", [] { Screen::line(INT_MIN, 100, INT_MAX, 100, 1); }, 320, {0, 100}},
      {"the main diagonal from corner to corner of the int range",
       [] { Screen::line(INT_MIN + 1, INT_MIN + 1, INT_MAX, INT_MAX, 1); },
       200,
       {199, 199}},
      {"a line wholly off the screen", [] { Screen::line(-5000, -7, 70000, -3, 1); }, 0, {-1, 0}},
      {"a box around the whole int range",
       [] { Screen::line(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 1, LineKind::Box); },
       0,
       {-1, 0}},
      {"a box with two edges on screen",
       [] { Screen::line(-10, -10, 10, 10, 1, LineKind::Box); },
       21,
       {10, 0}},
      {"a filled box over everything",
       [] { Screen::line(INT_MAX, INT_MIN, INT_MIN, INT_MAX, 1, LineKind::FilledBox); },
       64000,
       {319, 199}},
      {"pixels beyond each edge",
       [] {
         const Pixel outside[] = {{-1, 0}, {320, 0}, {0, -1}, {0, 200}, {INT_MIN, INT_MAX}};
         for (const auto& [x, y] : outside) Screen::pset(x, y, 1);
       },
       0,
       {-1, 0}},
      {"an ellipse far off the screen", [] { Screen::circle(INT_MAX, INT_MIN, 1e6, 1, 0.5); }, 0, {-1, 0}},
      {"an enormous circle around the screen", [] { Screen::circle(160, 100, 1e300, 1); }, 0, {-1, 0}},
      {"an ellipse cut by the left edge", [] { Screen::circle(0, 100, 50, 1, 1.0); }, -1, {50, 100}},
      {"a block put far off the screen",
       [] {
         Screen::Block block{4, 4, std::vector<std::uint8_t>(16, 1)};
         Screen::putBlock(INT_MIN, INT_MAX, block);
         // Only screen columns 318 and 319 and rows 0 and 1 are reached, 2 * 2 = 4 pixels.
         Screen::putBlock(318, -2, block);
       },
       4,
       {319, 1}},
  };
  for (const Case& c : cases) {
    runtime::resetMachine();
    Screen::setGraphicsMode();
    // Taken after the reset and the mode change, so that a difference can come only from the draw
    // call.
    const std::vector<std::uint8_t> textBefore = textBytes();
    c.draw();
    if (c.expectedCount >= 0) {
      EXPECT_EQ(countOf(1), c.expectedCount) << c.rule;
    }
    if (c.inside.first >= 0) {
      EXPECT_EQ(Screen::point(c.inside.first, c.inside.second), 1) << c.rule;
    }
    // The text cells lie right after graphics memory: a write past its end would show there.
    EXPECT_EQ(textBytes(), textBefore) << c.rule;
  }
}

TEST_F(GraphicsTest, EllipseRadiiFollowTheAspect) {
  struct Case {
    const char* rule;
    double radius;
    std::optional<double> aspect;
    int left, right, top, bottom;
  };
  // An aspect below 1 shortens the vertical radius to radius * aspect; one above 1 shortens the
  // horizontal radius to radius / aspect. Radius 20.4 with 0.6 gives 20.4 and 12.24, drawn as 20
  // and 12 pixels: x from 140 to 180, y from 88 to 112.
  const Case cases[] = {
      {"below 1 the radius is horizontal", 50, 0.5, 110, 210, 75, 125},
      {"above 1 the radius is vertical", 50, 2.0, 135, 185, 50, 150},
      {"1 is a circle of pixels", 40, 1.0, 120, 200, 60, 140},
      {"none: five sixths, round on a 4:3 screen", 60, std::nullopt, 100, 220, 50, 150},
      {"a fractional radius", 20.4, 0.6, 140, 180, 88, 112},
  };
  for (const Case& c : cases) {
    runtime::resetMachine();
    Screen::setGraphicsMode();
    Screen::circle(160, 100, c.radius, 3, c.aspect);
    const std::vector<Pixel> drawn = pixelsOf(3);
    ASSERT_FALSE(drawn.empty()) << c.rule;
    // Each extent starts beyond the opposite edge, so the first pixel replaces all four. With
    // nothing drawn they would stay that way, hence the assertion before.
    int left = 320, right = -1, top = 200, bottom = -1;
    for (const auto& [x, y] : drawn) {
      left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
      bottom = std::max(bottom, y);
    }
    EXPECT_EQ(left, c.left) << c.rule;
    EXPECT_EQ(right, c.right) << c.rule;
    EXPECT_EQ(top, c.top) << c.rule;
    EXPECT_EQ(bottom, c.bottom) << c.rule;
  }
}

TEST_F(GraphicsTest, TinyCircles) {
  Screen::circle(100, 100, 0, 7);
  EXPECT_EQ(pixelsOf(7), (std::vector<Pixel>{{100, 100}}));
  // The dot from radius 0 has the same colour and would otherwise be listed along with the ring.
  runtime::resetMachine();
  Screen::setGraphicsMode();
  // A ring of radius 1 leaves its centre free for a dot of another colour.
  Screen::circle(100, 100, 1, 7);
  // The pixels are listed row by row from the top. The default aspect makes the vertical radius
  // 5/6, which still rounds to one row.
  EXPECT_EQ(pixelsOf(7), (std::vector<Pixel>{{100, 99}, {99, 100}, {101, 100}, {100, 101}}));
}

// Draws the ellipse around (cx, cy) in colour 1 and fills from the centre in colour 2, then checks that
// the outline is symmetric and near the true curve and that the fill stayed inside.
void expectClosedEllipse(int cx, int cy, double radius, double aspect) {
  // The same rule as in the radii test; at exactly 1 both branches give equal radii.
  const double rx = aspect < 1 ? radius : radius / aspect;
  const double ry = aspect < 1 ? radius * aspect : radius;
  runtime::resetMachine();
  Screen::setGraphicsMode();
  Screen::circle(cx, cy, radius, 1, aspect);
  const std::string what = "radius " + std::to_string(radius) + " aspect " + std::to_string(aspect);
  for (const auto& [x, y] : pixelsOf(1)) {
    const int dx = x - cx, dy = y - cy;
    // The mirror images across the centre's column and row must be drawn too. This holds only if
    // the whole ellipse is on the screen, so callers must choose radii that fit. A failed
    // assertion leaves this function only, and the caller goes on with its next ellipse.
    ASSERT_EQ(Screen::point(cx - dx, y), 1) << what;
    ASSERT_EQ(Screen::point(x, cy - dy), 1) << what;
    // Moved one pixel towards the centre on each axis, an outline pixel must not lie beyond the
    // curve; moved one pixel away, it must not lie within it. With radii 50 and 25 the pixel 50 to
    // the right gives 49/50 = 0.98 and about 1.02.
    const double outside =
        std::hypot(std::max(std::abs(dx) - 1.0, 0.0) / rx, std::max(std::abs(dy) - 1.0, 0.0) / ry);
    const double inside = std::hypot((std::abs(dx) + 1.0) / rx, (std::abs(dy) + 1.0) / ry);
    ASSERT_LE(outside, 1.0) << what << " pixel " << x << "," << y;
    ASSERT_GE(inside, 1.0) << what << " pixel " << x << "," << y;
  }
  Screen::paint(cx, cy, 2, 1);
  for (const auto& [x, y] : pixelsOf(2)) {
    // The limit is strict: a filled pixel on the curve already counts as a leak.
    ASSERT_LT(std::hypot((x - cx) / rx, (y - cy) / ry), 1.0) << what << " fill leaked to " << x << "," << y;
  }
  // With a smaller radius the outline may cover the centre, and painting from a border pixel fills
  // nothing.
  if (rx >= 2 && ry >= 2) {
    EXPECT_GT(countOf(2), 0) << what;
  }
}

TEST_F(GraphicsTest, EllipsesStayClosedForFractionalRadiiAndAspects) {
  for (const double aspect : {0.05, 0.3, 0.6, 0.6058, 5.0 / 6.0, 0.97, 1.0, 1.3, 2.5, 7.0}) {
    // The last radius is 94.86, so even a vertical radius of that size stays within rows 5 to 195.
    for (double radius = 0.5; radius < 95; radius += 3.37) expectClosedEllipse(160, 100, radius, aspect);
  }
  // These are the radii and aspects of the rings in the next test, checked here one at a time.
  for (int radius = 91; radius <= 156; ++radius) {
    expectClosedEllipse(160, 100, radius, 0.6);
    expectClosedEllipse(160, 100, radius, 0.6058);
  }
  expectClosedEllipse(160, 75, 140, 0.4);
}

TEST_F(GraphicsTest, RingsFilledFromTheCentreKeepTheFillInsideTheInnermost) {
  // Rings are drawn from the outside in, so where neighbours share pixels the smaller one
  // overwrites, and the innermost outline stays whole.
  for (int i = 66; i >= 1; --i) {
    // The colours run from 26 on the outermost ring to 91 on the innermost.
    Screen::circle(160, 100, i + 90.0, 25 + (67 - i), 0.6);
    Screen::circle(160, 100, i + 90.0, 25 + (67 - i), 0.6058);
  }
  // Without a border colour the fill stops only at its own colour, 91, which is the innermost
  // ring. Any gap there would let it run on over the other rings.
  Screen::paint(160, 100, 91);
  EXPECT_GT(countOf(91), 15000);  // about pi * 91 * 55
  for (const auto& [x, y] : pixelsOf(91)) {
    // The pixels of colour 91 include the ring itself, so the limit is one pixel more than its
    // radii of 91 and 91 * 0.6058 = 55.1.
    ASSERT_LE(std::hypot((x - 160) / 92.0, (y - 100) / (91 * 0.6058 + 1)), 1.0) << x << "," << y;
  }
  EXPECT_EQ(Screen::point(160, 64), 91);
  EXPECT_EQ(Screen::point(160, 140), 91);
  EXPECT_EQ(Screen::point(0, 0), 0);
  EXPECT_EQ(Screen::point(4, 100), 26);  // the outermost ring
}

TEST_F(GraphicsTest, PaintStopsAtTheBorderColourAndFillsEveryOtherColour) {
  Screen::line(50, 50, 100, 100, 3, LineKind::Box);
  Screen::line(60, 60, 70, 70, 7, LineKind::FilledBox);  // another colour inside is filled over
  Screen::pset(40, 40, 7);                               // outside: untouched
  Screen::paint(75, 75, 9, 3);
  // The inside is columns and rows 51 to 99, 49 each way, and includes the overpainted box of
  // colour 7.
  EXPECT_EQ(countOf(9), 49 * 49);
  EXPECT_EQ(countOf(3), 4 * 50);
  EXPECT_EQ(Screen::point(40, 40), 7);
  EXPECT_EQ(Screen::point(101, 75), 0);

  // Without a border colour the fill colour bounds the fill.
  Screen::line(200, 10, 210, 20, 9, LineKind::Box);
  Screen::paint(205, 15, 9);
  // The second outline already has the fill colour, so its whole 11 by 11 area adds to the count.
  EXPECT_EQ(countOf(9), 49 * 49 + 11 * 11);
}

TEST_F(GraphicsTest, PaintDoesNotPassADiagonalStep) {
  // The pixels of this line touch only at their corners. The fill must spread through the four
  // edge neighbours alone, or it would slip between them.
  Screen::line(0, 10, 10, 0, 4);
  Screen::paint(0, 0, 6, 4);
  EXPECT_EQ(countOf(6), 55);  // the triangle above the diagonal: 10 + 9 + ... + 1
  EXPECT_EQ(Screen::point(10, 10), 0);
}

TEST_F(GraphicsTest, PaintCoversTheWholeScreenAndAWindingMaze) {
  Screen::paint(1, 1, 255);
  EXPECT_EQ(countOf(255), 64000);

  // Walls every other column, open alternately at the bottom and the top: one path through every pixel.
  runtime::resetMachine();
  Screen::setGraphicsMode();
  for (int x = 1; x < 320; x += 2) {
    // The wall at x = 1 covers rows 0 to 198 and leaves row 199 open; the one at x = 3 covers 1 to
    // 199 and leaves row 0 open. The 160 walls take 160 * 199 = 31840 pixels, so 32160 remain to
    // be filled.
    const bool openBelow = (x / 2) % 2 == 0;
    Screen::line(x, openBelow ? 0 : 1, x, openBelow ? 198 : 199, 5);
  }
  const int walls = countOf(5);
  Screen::paint(0, 0, 6, 5);
  EXPECT_EQ(countOf(6), 64000 - walls);
}

TEST_F(GraphicsTest, PaintFromOffTheScreenOrOnTheBorderDoesNothing) {
  Screen::pset(10, 10, 4);
  const auto before = runtime::machine().video.graphics;
  const Pixel starts[] = {{-1, 5}, {5, 200}, {320, 0}, {INT_MIN, INT_MIN}};
  for (const auto& [x, y] : starts) Screen::paint(x, y, 8);
  // The start pixel itself has the border colour 4.
  Screen::paint(10, 10, 8, 4);
  EXPECT_TRUE(runtime::machine().video.graphics == before);
}

TEST_F(GraphicsTest, BlocksRoundTripAndReadOffScreenPartsAsZero) {
  for (int i = 0; i < 40; ++i) Screen::pset(100 + i % 8, 50 + i / 8, i + 1);
  Screen::Block block;
  block.pixels.reserve(1000);
  // The 40 pixels fit in the reserved room, so an unchanged address afterwards shows that getBlock
  // reuses the caller's storage.
  const std::uint8_t* storage = block.pixels.data();
  Screen::getBlock(107, 54, 100, 50, block);  // corners in either order, both included
  EXPECT_EQ(block.width, 8);
  EXPECT_EQ(block.height, 5);
  EXPECT_EQ(block.pixels.data(), storage);
  ASSERT_EQ(block.pixels.size(), 40u);
  for (std::size_t i = 0; i < 40; ++i) EXPECT_EQ(block.pixels[i], i + 1);

  Screen::clear();
  Screen::putBlock(10, 20, block);
  for (int i = 0; i < 40; ++i) EXPECT_EQ(Screen::point(10 + i % 8, 20 + i / 8), i + 1);
  EXPECT_EQ(countOf(0), 64000 - 40);

  Screen::line(0, 0, 319, 199, 9, LineKind::FilledBox);
  // The block is 4 by 2. Row -1 is off the screen and gives four zeros; row 0 gives zeros for x =
  // -2 and -1, then the 9s at x = 0 and 1.
  Screen::getBlock(-2, -1, 1, 0, block);
  EXPECT_EQ(block.pixels, (std::vector<std::uint8_t>{0, 0, 0, 0, 0, 0, 9, 9}));
}

TEST_F(GraphicsTest, PutBlockIsCutAtEveryEdgeWithoutWrappingRows) {
  const Screen::Block block{20, 10, std::vector<std::uint8_t>(200, 7)};
  Screen::putBlock(310, 195, block);
  EXPECT_EQ(countOf(7), 10 * 5);
  // Without the cut, the pixel meant for column 320 of row 195 would land here, at the start of
  // the next row.
  EXPECT_EQ(Screen::point(0, 196), 0);
  Screen::putBlock(-15, -8, block);
  EXPECT_EQ(countOf(7), 10 * 5 + 5 * 2);
  // A block whose pixels are fewer than its size says gives the rows it has.
  const Screen::Block shortBlock{4, 4, std::vector<std::uint8_t>(6, 8)};
  Screen::putBlock(100, 100, shortBlock);
  // Six pixels at width 4 make one full row; the two left over are not drawn.
  EXPECT_EQ(countOf(8), 4);
}

}  // namespace

}  // namespace chidon
