// The cached pictures: drawn from their GIF once, then put back from the saved rectangle with the
// colours of their palette file.

#include <gtest/gtest.h>

#include "fixtures/palette_values.h"
#include "picture_fixture.h"
#include "pictures/cached_picture.h"
#include "runtime/screen.h"

namespace chidon::fixtures {
namespace {

using fixtures::paletteText;
using fixtures::paletteValues;
using fixtures::sentFromEntry0;

// Shows pictures from GIF files written for each test and checks the screen, the saved block and
// the DAC after the first showing and after later ones. The expected pixels are cut from the
// generated image in the same row order as those read back from the screen, so the two can be
// compared directly. The GIF and palette file must exist before a picture is first shown.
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
  // Both corners are inclusive: 29 - 10 + 1 = 20 columns and 14 - 5 + 1 = 10 rows. The room is
  // there before anything is shown, and the pointer taken next proves that later showings neither
  // move nor replace it.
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
    // Taken after the reset and before the showing, as the base on which the expected DAC entries
    // are worked out.
    const DacEntries defaults = video().dac.entries;
    video().graphics.fill(255);

    showCachedPicture(picture);

    EXPECT_EQ(screenRectangle(10, 5, 29, 14), rectangleOf(wheel_, 10, 5, 29, 14)) << "showing " << showing;
    // The pixels just left of, right of and below the rectangle keep the fill, so only the saved
    // part was put back, not the whole picture.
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

  // Both are shown before either block is checked; storage shared between them would leave the
  // map's pixels in the wheel's block.
  showCachedPicture(wheel);
  showCachedPicture(mapPicture);

  EXPECT_EQ(wheel.savedBlock.pixels, rectangleOf(wheel_, 10, 5, 29, 14));
  EXPECT_EQ(mapPicture.savedBlock.pixels, rectangleOf(map, 0, 0, 9, 9));
}

}  // namespace
}  // namespace chidon::fixtures
