// Palette files sent to the DAC, and the cached pictures: drawn from their GIF once, then put back from
// the saved rectangle with the colours of their palette file.

#include <gtest/gtest.h>

#include "files/palette_file.h"
#include "fixtures/case_names.h"
#include "picture_fixture.h"
#include "pictures/cached_picture.h"
#include "runtime/screen.h"

namespace picture_tests {
namespace {

// n values, written three to a line as the palette files have them.
std::vector<int> paletteValues(int count) {
  std::vector<int> values;
  for (int k = 0; k < count; ++k) values.push_back((k * 5 + k / 64) % 64);
  return values;
}

std::string paletteText(const std::vector<int>& values) {
  std::string text;
  for (std::size_t k = 0; k < values.size(); ++k) {
    text += std::to_string(values[k]);
    text += k % 3 == 2 ? "\r\n" : ",";
  }
  return text;
}

// The DAC after the values went in one after the other from entry 0, red first.
DacEntries sentFromEntry0(DacEntries entries, const std::vector<int>& values) {
  for (std::size_t k = 0; k < values.size(); ++k) {
    entries[(k / 3) % 256][k % 3] = static_cast<std::uint8_t>(values[k] & 63);
  }
  return entries;
}

struct ValueCount {
  const char* rule;
  int values;
};
void PrintTo(const ValueCount& c, std::ostream* out) {
  *out << c.rule;
}

class PaletteFileTest : public PictureTest, public ::testing::WithParamInterface<ValueCount> {};

TEST_P(PaletteFileTest, SendsEveryValueFromEntry0) {
  const std::vector<int> values = paletteValues(GetParam().values);
  writeText("test.pal", paletteText(values));
  prepareScreen();  // the write index stands at entry 77, on its green

  loadPalette("test.pal");

  EXPECT_TRUE(video().dac.entries == sentFromEntry0(patternDac(), values));
}

// A whole palette; fewer values leave the later entries (and here the green and blue of entry 2) as they
// were; more carry on round the table from entry 0.
INSTANTIATE_TEST_SUITE_P(ValueCounts, PaletteFileTest,
                         ::testing::Values(ValueCount{"a whole palette of 768", 768},
                                           ValueCount{"7 values stop in the red of entry 2", 7},
                                           ValueCount{"1 value", 1},
                                           ValueCount{"771 go round to entry 0 again", 771}),
                         fixtures::ruleName<ValueCount>);

TEST_F(PictureTest, PaletteValuesGoOutAsTheirLowByte) {
  writeText("odd.pal", "321,-1,64\n");
  prepareScreen();

  loadPalette("odd.pal");

  // 321 is 65 in its low byte and -1 is 255; the DAC keeps 6 bits of each.
  EXPECT_EQ(video().dac.entries[0], (Colour{1, 63, 0}));
}

TEST_F(PictureTest, APaletteFileWithoutValuesOrMissingIsReported) {
  writeText("empty.pal", "");
  for (const char* name : {"empty.pal", "absent.pal"}) {
    const std::optional<std::string> error = errorOf([name] { loadPalette(name); });
    ASSERT_TRUE(error.has_value()) << name;
    EXPECT_EQ(error->rfind(path(name).string() + ": ", 0), 0u) << *error;
    EXPECT_EQ(error->find('\n'), std::string::npos) << *error;
  }
}

class CachedPictureTest : public PictureTest {
 protected:
  void SetUp() override {
    PictureTest::SetUp();
    wheel_ = noisyImage(0, 0, 60, 40, 8, false, 31);
    encodeWithGiflib(wheel_, path("wheel.gif"));
    writeText("wheel.pal", paletteText(paletteValues(768)));
    Screen::setGraphicsMode();
  }

  // The rectangle (x1, y1)-(x2, y2) of an image drawn at (0, 0), row after row.
  static Bytes rectangleOf(const GifImage& image, int x1, int y1, int x2, int y2) {
    Bytes pixels;
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x)
        pixels.push_back(image.pixels[static_cast<std::size_t>(y * image.width + x)]);
    }
    return pixels;
  }

  static Bytes screenRectangle(int x1, int y1, int x2, int y2) {
    Bytes pixels;
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) pixels.push_back(static_cast<std::uint8_t>(Screen::point(x, y)));
    }
    return pixels;
  }

  GifImage wheel_;
};

TEST_F(CachedPictureTest, FirstFromTheFileThenFromTheSavedBlockAndThePaletteFile) {
  CachedPicture picture("wheel", "wheel.pal", 10, 5, 29, 14);
  EXPECT_EQ(picture.savedBlock.pixels.capacity(), 20u * 10u);
  const std::uint8_t* storage = picture.savedBlock.pixels.data();

  showCachedPicture(picture);

  EXPECT_EQ(picture.cached, 1);
  EXPECT_EQ(screenRectangle(0, 0, 59, 39), rectangleOf(wheel_, 0, 0, 59, 39));
  EXPECT_EQ(picture.savedBlock.pixels, rectangleOf(wheel_, 10, 5, 29, 14));
  EXPECT_EQ(picture.savedBlock.pixels.data(), storage);

  // The round loop resets the palette and fills the screen; the GIF is not read again.
  std::filesystem::remove(path("wheel.gif"));
  for (int showing = 2; showing <= 3; ++showing) {
    Screen::resetPalette();
    const DacEntries defaults = video().dac.entries;
    video().graphics.fill(255);

    showCachedPicture(picture);

    EXPECT_EQ(screenRectangle(10, 5, 29, 14), rectangleOf(wheel_, 10, 5, 29, 14)) << "showing " << showing;
    EXPECT_EQ(Screen::point(9, 5), 255);
    EXPECT_EQ(Screen::point(30, 14), 255);
    EXPECT_EQ(Screen::point(10, 15), 255);
    EXPECT_TRUE(video().dac.entries == sentFromEntry0(defaults, paletteValues(768))) << "showing " << showing;
    EXPECT_EQ(picture.savedBlock.pixels.data(), storage) << "showing " << showing;
    EXPECT_EQ(picture.cached, 1);
  }
}

TEST_F(CachedPictureTest, TwoPicturesKeepBlocksOfTheirOwn) {
  const GifImage map = noisyImage(0, 0, 30, 30, 8, false, 37);
  encodeWithGiflib(map, path("map.gif"));
  CachedPicture wheel("wheel", "wheel.pal", 10, 5, 29, 14);
  CachedPicture mapPicture("map", "wheel.pal", 0, 0, 9, 9);
  EXPECT_NE(wheel.savedBlock.pixels.data(), mapPicture.savedBlock.pixels.data());

  showCachedPicture(wheel);
  showCachedPicture(mapPicture);

  EXPECT_EQ(wheel.savedBlock.pixels, rectangleOf(wheel_, 10, 5, 29, 14));
  EXPECT_EQ(mapPicture.savedBlock.pixels, rectangleOf(map, 0, 0, 9, 9));
}

}  // namespace
}  // namespace picture_tests
