// The question screen's backdrop and the built-in sprite, read back from the screen and the DAC.

#include <gtest/gtest.h>

#include <set>

#include "picture_fixture.h"
#include "pictures/backdrop.h"
#include "pictures/sprite.h"
#include "runtime/screen.h"

namespace chidon::fixtures {
namespace {

class BackdropTest : public PictureTest {
 protected:
  void SetUp() override {
    PictureTest::SetUp();
    Screen::setGraphicsMode();
    Screen::clear();
    Screen::resetPalette();
    defaultPalette_ = video().dac.entries;
    drawBackdrop();
  }

  DacEntries defaultPalette_{};
};

TEST_F(BackdropTest, SetsEntries1To131AndNoOther) {
  const std::vector<std::pair<std::size_t, Colour>> fixed{
      {1, {0, 0, 63}}, {2, {63, 63, 0}}, {3, {63, 63, 63}}, {4, {0, 58, 0}}, {5, {63, 10, 63}}};
  for (const auto& [entry, colour] : fixed)
    EXPECT_EQ(video().dac.entries[entry], colour) << "entry " << entry;
  // Dark blue up to full blue, then full blue up to white.
  for (std::size_t entry = 6; entry <= 68; ++entry) {
    EXPECT_EQ(video().dac.entries[entry], (Colour{1, 1, static_cast<std::uint8_t>(entry - 5)})) << entry;
  }
  for (std::size_t entry = 69; entry <= 131; ++entry) {
    const auto level = static_cast<std::uint8_t>(entry - 68);
    EXPECT_EQ(video().dac.entries[entry], (Colour{level, level, 63})) << entry;
  }
  EXPECT_EQ(video().dac.entries[0], defaultPalette_[0]);
  for (std::size_t entry = 132; entry < 256; ++entry)
    EXPECT_EQ(video().dac.entries[entry], defaultPalette_[entry]);
}

TEST_F(BackdropTest, RingsRunOutwardFromAFilledCentre) {
  // Inside the innermost ring, where no box lies: the centre fill.
  EXPECT_EQ(Screen::point(160, 64), 91);
  EXPECT_EQ(Screen::point(160, 140), 91);
  // The centre itself lies in the answers box.
  EXPECT_EQ(Screen::point(160, 100), 0);
  // The outermost ring reaches x 4 and 316 on the middle row, and nothing lies beyond it.
  EXPECT_EQ(Screen::point(4, 100), 26);
  EXPECT_EQ(Screen::point(316, 100), 26);
  EXPECT_EQ(Screen::point(3, 100), 0);
  EXPECT_EQ(Screen::point(317, 100), 0);
  // Every ring colour is on the screen.
  std::set<int> colours;
  for (int y = 0; y < runtime::kScreenHeight; ++y) {
    for (int x = 0; x < runtime::kScreenWidth; ++x) colours.insert(Screen::point(x, y));
  }
  for (int c = 26; c <= 91; ++c) EXPECT_TRUE(colours.count(c)) << "ring colour " << c;
}

TEST_F(BackdropTest, BoxesAreFramedInColour3AndBlackInside) {
  struct Box {
    int x1, y1, x2, y2;
  };
  for (const Box& box : {Box{4, 4, 115, 36}, Box{5, 44, 303, 59}, Box{48, 68, 311, 131}}) {
    for (int y = box.y1; y <= box.y2; ++y) {
      for (int x = box.x1; x <= box.x2; ++x) {
        const bool frame = x == box.x1 || x == box.x2 || y == box.y1 || y == box.y2;
        ASSERT_EQ(Screen::point(x, y), frame ? 3 : 0) << "(" << x << ", " << y << ")";
      }
    }
  }
}

class SpriteTest : public PictureTest {
 protected:
  void SetUp() override {
    PictureTest::SetUp();
    Screen::setGraphicsMode();
    video().graphics.fill(7);
  }

  // The 21 x 31 pixels right and below a corner.
  static std::vector<int> pictureAt(int cornerX, int cornerY) {
    std::vector<int> pixels;
    for (int y = cornerY + 1; y <= cornerY + 31; ++y) {
      for (int x = cornerX + 1; x <= cornerX + 21; ++x) pixels.push_back(Screen::point(x, y));
    }
    return pixels;
  }
};

TEST_F(SpriteTest, DrawsTheTableColumnByColumnBelowAndRightOfTheCorner) {
  drawSprite(70, 60);

  struct Sample {
    int column, row, colour;
  };
  for (const Sample& s :
       {Sample{1, 10, 33}, Sample{1, 9, 0}, Sample{10, 1, 55}, Sample{11, 4, 114}, Sample{12, 27, 15},
        Sample{5, 30, 112}, Sample{20, 8, 54}, Sample{21, 13, 17}, Sample{21, 31, 0}}) {
    EXPECT_EQ(Screen::point(70 + s.column, 60 + s.row), s.colour)
        << "column " << s.column << ", row " << s.row;
  }
  // Opaque inside its rectangle, and nothing outside it (the corner included) is touched.
  const std::set<int> used{0, 1, 15, 17, 23, 25, 33, 40, 54, 55, 65, 112, 114};
  for (int y = 0; y < runtime::kScreenHeight; ++y) {
    for (int x = 0; x < runtime::kScreenWidth; ++x) {
      const bool inside = x >= 71 && x <= 91 && y >= 61 && y <= 91;
      if (inside) {
        ASSERT_TRUE(used.count(Screen::point(x, y))) << "(" << x << ", " << y << ")";
      } else {
        ASSERT_EQ(Screen::point(x, y), 7) << "(" << x << ", " << y << ")";
      }
    }
  }
}

TEST_F(SpriteTest, EveryCallDrawsTheSamePicture) {
  drawSprite(70, 60);
  const std::vector<int> first = pictureAt(70, 60);
  drawSprite(40, 150);
  drawSprite(70, 60);
  EXPECT_EQ(pictureAt(70, 60), first);
  EXPECT_EQ(pictureAt(40, 150), first);
}

}  // namespace
}  // namespace chidon::fixtures
