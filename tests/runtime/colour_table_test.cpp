/*
 * These tests cover the 256-entry colour table, whose red, green and blue components hold six bits
 * each, and what rendering makes of it. The table is reached in two ways: through the Dac indexes,
 * which step through the components as data is written or read, and through the Screen palette
 * calls, which name an entry directly. Both act on the one global machine, so the plain tests
 * reset it before anything else. The last tests follow screen memory and the table into the
 * rendered image.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>

#include "runtime/dac.h"
#include "runtime/font.h"
#include "runtime/render.h"
#include "screen_fixture.h"

namespace chidon {

namespace {

using Rgb = std::array<std::uint8_t, 3>;

// Reads the machine's table directly, so that looking at an entry does not move the Dac's read
// index in the middle of a test.
Rgb entry(std::size_t i) {
  return runtime::machine().video.dac.entries[i];
}

TEST(DefaultPalette, SpotValues) {
  struct Case {
    std::size_t index;
    Rgb rgb;
    const char* what;
  };
  // The samples follow the table's layout: 16 text colours, 16 greys, then runs of 24 hues from 32
  // on. Three runs make a brightness group of 72, so the groups start at 32, 104 and 176, and the
  // last hue is 32 + 216 - 1 = 247.
  const Case cases[] = {
      {0, {0, 0, 0}, "text black"},
      {1, {0, 0, 42}, "text blue"},
      {6, {42, 21, 0}, "text brown"},
      {8, {21, 21, 21}, "text dark grey"},
      {14, {63, 63, 21}, "text yellow"},
      {15, {63, 63, 63}, "text white"},
      {16, {0, 0, 0}, "first grey"},
      {23, {24, 24, 24}, "middle grey"},
      {31, {63, 63, 63}, "last grey"},
      {32, {0, 0, 63}, "bright saturated blue"},
      {33, {16, 0, 63}, "first step to magenta"},
      {36, {63, 0, 63}, "magenta"},
      {40, {63, 0, 0}, "red"},
      {44, {63, 63, 0}, "yellow"},
      {48, {0, 63, 0}, "green"},
      {52, {0, 63, 63}, "cyan"},
      {55, {0, 16, 63}, "last step back to blue"},
      {56, {31, 31, 63}, "second run: pale blue"},
      {83, {58, 45, 63}, "third run, last step towards magenta"},
      {104, {0, 0, 28}, "dark run"},
      {128, {14, 14, 28}, "dark, medium saturation"},
      {176, {0, 0, 16}, "darkest run"},
      {247, {11, 12, 16}, "last hue"},
      {248, {0, 0, 0}, "black tail"},
      {255, {0, 0, 0}, "black tail"},
  };
  runtime::resetMachine();
  for (const Case& c : cases) {
    EXPECT_EQ(runtime::defaultPalette()[c.index], c.rgb) << c.index << " " << c.what;
    EXPECT_EQ(entry(c.index), c.rgb) << c.index << " " << c.what;
  }
}

TEST(ColourTable, ThreeWritesFillOneEntryAndIndex255WrapsToZero) {
  runtime::resetMachine();
  Dac::setWriteIndex(255);
  // 1, 2, 3 fill entry 255, 4, 5, 6 go on into entry 0, and 7 reaches only the red of entry 1. It
  // must show at once, without waiting for the other two components, while the green keeps its
  // default.
  for (const std::uint8_t v : {1, 2, 3, 4, 5, 6, 7}) Dac::writeData(v);
  EXPECT_EQ(entry(255), (Rgb{1, 2, 3}));
  EXPECT_EQ(entry(0), (Rgb{4, 5, 6}));
  EXPECT_EQ(entry(1)[0], 7);
  EXPECT_EQ(entry(1)[1], runtime::defaultPalette()[1][1]);

  // Only six bits are kept.
  Dac::setWriteIndex(9);
  // Masking with 63 turns 0xFF into 63, 0x40 into 0 and 0x7F into 63.
  for (const std::uint8_t v : {0xFF, 0x40, 0x7F}) Dac::writeData(v);
  EXPECT_EQ(entry(9), (Rgb{63, 0, 63}));
}

TEST(ColourTable, SettingAnIndexStartsAgainAtRed) {
  runtime::resetMachine();
  Dac::setWriteIndex(20);
  // A lone red value leaves entry 20 half written; setting the next index must drop that position,
  // or the 10 below would land in a green.
  Dac::writeData(30);
  Dac::setWriteIndex(21);
  for (const std::uint8_t v : {10, 11, 12}) Dac::writeData(v);
  EXPECT_EQ(entry(20)[0], 30);
  EXPECT_EQ(entry(21), (Rgb{10, 11, 12}));

  Dac::setReadIndex(21);
  EXPECT_EQ(Dac::readData(), 10);
  Dac::setReadIndex(255);
  // A braced list is evaluated from left to right, so the six reads happen in order: entry 255,
  // then entry 0 after the wrap.
  const std::array<std::uint8_t, 6> read = {Dac::readData(), Dac::readData(), Dac::readData(),
                                            Dac::readData(), Dac::readData(), Dac::readData()};
  EXPECT_EQ(read, (std::array<std::uint8_t, 6>{0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Dac::readData(), 0);   // entry 1: red
  EXPECT_EQ(Dac::readData(), 0);   // green
  EXPECT_EQ(Dac::readData(), 42);  // blue
}

TEST(ColourTable, PaletteCallsShareTheTableButLeaveThePortIndexes) {
  runtime::resetMachine();
  Dac::setWriteIndex(5);
  Dac::writeData(1);
  // Red is the lowest byte, then green, then blue: 63 + 8192 + 65536 = 73791.
  Screen::setPaletteEntry(7, 63 + 256 * 32 + 65536 * 1);
  Screen::setPaletteEntry(8, 0x7FFFFFFF);  // components masked to six bits
  Screen::setPaletteEntry(256, 0);         // no such entry
  Screen::setPaletteEntry(-1, 0);
  Dac::writeData(2);
  Dac::writeData(3);
  EXPECT_EQ(entry(5), (Rgb{1, 2, 3}));
  EXPECT_EQ(entry(7), (Rgb{63, 32, 1}));
  EXPECT_EQ(entry(8), (Rgb{63, 63, 63}));
  EXPECT_EQ(entry(255), (Rgb{0, 0, 0}));
  EXPECT_EQ(entry(0), (Rgb{0, 0, 0}));

  // A reset puts the write index at entry 0, red.
  Dac::setWriteIndex(40);
  // Leaves the write position at the green of entry 40, so the reset has both a changed entry and
  // a moved index to undo.
  Dac::writeData(9);
  Screen::resetPalette();
  EXPECT_EQ(entry(40), runtime::defaultPalette()[40]);
  for (const std::uint8_t v : {4, 5, 6}) Dac::writeData(v);
  EXPECT_EQ(entry(0), (Rgb{4, 5, 6}));
}

TEST_F(GraphicsTest, VideoBytesOutsideGraphicsMemoryAreIgnored) {
  Screen::writeVideoByte(0, 1);
  Screen::writeVideoByte(321, 2);
  Screen::writeVideoByte(63999, 3);
  // No pixel may take colour 4, neither by wrapping round nor by clamping to the nearest end.
  for (const std::int32_t offset : {-1, 64000, INT32_MAX, INT32_MIN}) Screen::writeVideoByte(offset, 4);
  EXPECT_EQ(Screen::point(0, 0), 1);
  EXPECT_EQ(Screen::point(1, 1), 2);
  EXPECT_EQ(Screen::point(319, 199), 3);
  EXPECT_EQ(countOf(4), 0);
  EXPECT_EQ(countOf(0), 64000 - 3);
}

TEST_F(GraphicsTest, GraphicsRenderAsIndicesWithTheColourTableAtEightBits) {
  Screen::pset(3, 2, 200);
  Screen::setPaletteEntry(200, 63 + 256 * 42 + 65536 * 21);
  const runtime::IndexedImage image = runtime::renderScreen(runtime::machine().video);
  ASSERT_EQ(image.width, 320);
  ASSERT_EQ(image.height, 200);
  ASSERT_EQ(image.pixels.size(), 64000u);
  ASSERT_EQ(image.palette.size(), 256u);
  EXPECT_EQ(image.pixels[2 * 320 + 3], 200);
  EXPECT_EQ(image.pixels[0], 0);
  // Six bits are widened to eight over the full range: 63 becomes 255, 42 becomes 170 and 21
  // becomes 85.
  EXPECT_EQ(image.palette[200], (Rgb{255, 170, 85}));
  EXPECT_EQ(image.palette[1], (Rgb{0, 0, 170}));
}

TEST(Render, TextModeIsEightBySixteenCellsInTheSixteenTextColours) {
  runtime::resetMachine();
  Dac::setWriteIndex(14);
  for (const std::uint8_t v : {1, 1, 1}) Dac::writeData(v);  // the colour table does not colour text mode
  Screen::setColour(14);
  Screen::locate(2, 3);
  Screen::printOn("A");
  const runtime::IndexedImage image = runtime::renderScreen(runtime::machine().video);
  ASSERT_EQ(image.width, 640);
  ASSERT_EQ(image.height, 400);
  ASSERT_EQ(image.palette.size(), 16u);
  EXPECT_EQ(image.palette[14], (Rgb{255, 255, 85}));
  EXPECT_EQ(image.palette[7], (Rgb{170, 170, 170}));
  int ink = 0;
  for (std::size_t y = 0; y < 16; ++y) {
    for (std::size_t x = 0; x < 8; ++x) {
      // The glyph's highest bit is its leftmost pixel. Row 2 and column 3 count from 1, so the
      // cell starts at pixel 16 both down and across.
      const bool set = (runtime::kFont8x16['A'][y] & (0x80 >> x)) != 0;
      EXPECT_EQ(image.pixels[(16 + y) * 640 + 16 + x], set ? 14 : 0) << x << "," << y;
      ink += set;
    }
  }
  // A blank glyph would pass the loop above; the total below then shows that nothing outside the
  // cell is lit.
  EXPECT_GT(ink, 10);
  int lit = 0;
  for (const std::uint8_t p : image.pixels) lit += p != 0;
  EXPECT_EQ(lit, ink);
}

}  // namespace

}  // namespace chidon
