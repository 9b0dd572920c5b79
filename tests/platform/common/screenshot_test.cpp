/*
 * Checks the enlarged 1600x1200 picture twice: as pixels in memory, and as a PNG file read back
 * from disk. The first test scales patterned images and works out by block arithmetic which source
 * pixel each target pixel must show. The second draws on the shared runtime machine, saves its
 * video state and compares size, pixels and palette with what was drawn. The machine is reset and
 * put into graphics mode before the palette entry and the pixel are set, so nothing left by
 * another test counts.
 */
#include "platform/common/screenshot.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "fixtures/data_set.h"
#include "fixtures/png_file.h"
#include "images/indexed_png.h"
#include "runtime/machine.h"
#include "runtime/screen.h"

namespace chidon {

namespace {

// Makes an image, row after row, whose colour numbers change from pixel to pixel, so that a
// shifted or doubled pixel shows up. Pixel (2, 1) is 2 * 7 + 13 = 27, which stays 27 with 256
// colours and becomes 11 with 16.
runtime::IndexedImage numbered(int width, int height, int colours) {
  runtime::IndexedImage image;
  image.width = width;
  image.height = height;
  image.palette.resize(static_cast<std::size_t>(colours));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      image.pixels.push_back(static_cast<std::uint8_t>((x * 7 + y * 13) % colours));
  }
  return image;
}

TEST(SharingScreenshot, EveryScreenPixelBecomesAnEvenBlock) {
  struct Case {
    const char* mode;
    int width, height, colours;
    int blockWidth, blockHeight;  // of source pixels that map to whole target pixels
    int targetWidth, targetHeight;
  };
  // Graphics pixels become 5x6; text mode's pixels 2.5x3, so each 8x16 cell becomes 20x48.
  for (const Case& c :
       {Case{"graphics", 320, 200, 256, 1, 1, 5, 6}, Case{"text", 640, 400, 16, 8, 16, 20, 48}}) {
    const runtime::IndexedImage source = numbered(c.width, c.height, c.colours);
    const runtime::IndexedImage scaled = images::scaleNearest(source, 1600, 1200);
    // The loops below index by this size, so a wrong one has to stop the test here.
    ASSERT_EQ(scaled.width, 1600);
    ASSERT_EQ(scaled.height, 1200);
    EXPECT_EQ(scaled.palette.size(), source.palette.size());
    for (int y = 0; y < 1200; ++y) {
      for (int x = 0; x < 1600; ++x) {
        // Inside each block the pattern repeats exactly, block after block.
        const int blockX = x / c.targetWidth * c.blockWidth;
        const int blockY = y / c.targetHeight * c.blockHeight;
        // Multiplying before dividing keeps the fraction. In text mode x = 47 lies in block 2,
        // which starts at source column 16; 47 % 20 = 7 gives 7 * 8 / 20 = 2, so column 18 is
        // wanted, the same as 47 / 2.5 rounded down.
        const int inX = (x % c.targetWidth) * c.blockWidth / c.targetWidth;
        const int inY = (y % c.targetHeight) * c.blockHeight / c.targetHeight;
        const std::uint8_t want =
            source.pixels[static_cast<std::size_t>((blockY + inY) * c.width + blockX + inX)];
        ASSERT_EQ(scaled.pixels[static_cast<std::size_t>(y * 1600 + x)], want)
            << c.mode << " at " << x << "," << y;
      }
    }
  }
}

TEST(SharingScreenshot, IsSavedAsAnIndexedPngWithTheDacAsPalette) {
  runtime::resetMachine();
  Screen::setGraphicsMode();
  // Red is in the low byte and green in the next, on a scale up to 63; blue is 0 here.
  Screen::setPaletteEntry(7, 63 + 256 * 32);  // red full, green half
  Screen::pset(1, 1, 7);
  fixtures::TempDir dir("sharing");
  const runtime::Result<void> saved =
      platform::saveSharingScreenshot(dir.file("s.png"), runtime::machine().video);
  ASSERT_TRUE(saved) << saved.error();
  const runtime::Result<fixtures::PngFile> png = fixtures::readPng(dir.file("s.png"));
  ASSERT_TRUE(png) << png.error();
  // Colour type 3 is PNG's palette-indexed form, so the pixels read back are colour numbers.
  EXPECT_EQ(png->colourType, 3);
  EXPECT_EQ(png->width, 1600);
  EXPECT_EQ(png->height, 1200);
  // Source pixel (1, 1) covers columns 5 to 9 and rows 6 to 11. The first and last pixel of that
  // block have colour 7, and the one just right of it is background again.
  EXPECT_EQ(png->at(5, 6), 7);
  EXPECT_EQ(png->at(9, 11), 7);
  EXPECT_EQ(png->at(10, 11), 0);
  ASSERT_GT(png->palette.size(), 7U);
  EXPECT_EQ(png->palette[7], (std::array<std::uint8_t, 3>{255, runtime::dacTo8Bit(32), 0}));
  // The directories on this path do not exist, so saving has to fail, with an error that names the
  // file.
  const runtime::Result<void> unsaved =
      platform::saveSharingScreenshot(dir.file("no/such/dir.png"), runtime::machine().video);
  EXPECT_FALSE(unsaved);
  EXPECT_NE(unsaved.error().find("no/such/dir.png"), std::string::npos) << unsaved.error();
}

}  // namespace

}  // namespace chidon
