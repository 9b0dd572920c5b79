// The WebAssembly builds' GIF, read back with giflib's decoder: what goes in comes out.

#include "images/web/stored_gif.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "fixtures/data_set.h"

namespace chidon {

namespace {

using images::GifColours;
using images::GifFrame;

// Builds a GIF in memory from three frames, writes it to a temporary directory and decodes that
// file with giflib, then compares screen size, colour tables, positions, control blocks and pixels
// with what went in. Input frames and decoded images are paired by index, so their order has to
// survive as well. The closer lets a unique_ptr release the decoder even when a failed assertion
// leaves the test early.
struct DecoderCloser {
  void operator()(GifFileType* gif) const {
    int error = 0;
    DGifCloseFile(gif, &error);
  }
};

GifColours shades(std::uint32_t step) {
  GifColours colours{};
  // The product is taken before the mask, which keeps the low 24 bits: with step 0x010203 entry 2
  // is 0x020406, while entry 255 comes to 0x010100FD and is cut to 0x0100FD.
  for (std::size_t i = 0; i < colours.size(); ++i)
    colours[i] = static_cast<std::uint32_t>(i) * step & 0xFFFFFF;
  return colours;
}

bool sameColours(const ColorMapObject* map, const GifColours& colours) {
  // A missing table or one of another size is unequal, and is refused before any entry is indexed.
  if (map == nullptr || map->ColorCount != 256) return false;
  for (std::size_t i = 0; i < colours.size(); ++i) {
    const GifColorType& c = map->Colors[i];
    if (((std::uint32_t{c.Red} << 16) | (std::uint32_t{c.Green} << 8) | c.Blue) != colours[i]) return false;
  }
  return true;
}

TEST(StoredGif, GiflibReadsBackEveryFrameAsItWasGiven) {
  std::mt19937 random(13);
  GifFrame wide;  // more pixels than go between two clear codes, many times over
  wide.width = 300;
  wide.height = 3;
  wide.delayTicks = 65535;
  wide.colours = shades(0x010203);
  for (int i = 0; i < wide.width * wide.height; ++i)
    wide.pixels.push_back(static_cast<std::uint8_t>(random()));
  GifFrame small;  // the global colours, with a transparent index
  small.left = 10;
  small.top = 20;
  small.width = 4;
  small.height = 2;
  small.delayTicks = 2;
  small.transparent = 7;
  small.pixels = {7, 1, 2, 7, 255, 0, 7, 3};
  GifFrame one;  // a single pixel, as a frame that only carries time
  one.width = 1;
  one.height = 1;
  one.pixels = {0};
  const std::vector<GifFrame> frames{wide, small, one};

  fixtures::TempDir dir("stored-gif");
  const GifColours global = shades(0x030201);
  std::string bytes = images::web::storedGifStart(320, 240, global);
  for (const GifFrame& frame : frames) bytes += images::web::storedGifFrame(frame);
  bytes += images::web::kGifTrailer;
  std::ofstream(dir.file("stored.gif"), std::ios::binary) << bytes;

  int error = 0;
  const std::unique_ptr<GifFileType, DecoderCloser> gif(
      DGifOpenFileName(dir.file("stored.gif").c_str(), &error));
  ASSERT_TRUE(gif);
  // The image count, saved images and screen colour map read below are filled in by this call.
  ASSERT_EQ(DGifSlurp(gif.get()), GIF_OK) << GifErrorString(gif->Error);
  EXPECT_EQ(gif->SWidth, 320);
  EXPECT_EQ(gif->SHeight, 240);
  EXPECT_TRUE(sameColours(gif->SColorMap, global));
  ASSERT_EQ(gif->ImageCount, 3);
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    const GifFrame& frame = frames[static_cast<std::size_t>(i)];
    SCOPED_TRACE("frame " + std::to_string(i));
    EXPECT_EQ(image.ImageDesc.Left, frame.left);
    EXPECT_EQ(image.ImageDesc.Top, frame.top);
    // The size has to match before the pixels are compared, because the raster is read for as many
    // bytes as the input frame holds.
    ASSERT_EQ(image.ImageDesc.Width, frame.width);
    ASSERT_EQ(image.ImageDesc.Height, frame.height);
    EXPECT_EQ(image.ImageDesc.ColorMap != nullptr, frame.colours.has_value());
    if (frame.colours) {
      EXPECT_TRUE(sameColours(image.ImageDesc.ColorMap, *frame.colours));
    }
    GraphicsControlBlock control{};
    ASSERT_EQ(DGifSavedExtensionToGCB(gif.get(), i, &control), GIF_OK);
    EXPECT_EQ(control.DisposalMode, DISPOSE_DO_NOT);
    EXPECT_EQ(control.DelayTime, frame.delayTicks);
    // For the small frame this is 7; a frame without an index must decode to giflib's marker for
    // none.
    EXPECT_EQ(control.TransparentColor, frame.transparent ? int{*frame.transparent} : NO_TRANSPARENT_COLOR);
    EXPECT_EQ(std::vector<std::uint8_t>(image.RasterBits, image.RasterBits + frame.pixels.size()),
              frame.pixels);
  }
  // Played over and over: the application extension before the first frame says so.
  const SavedImage& first = gif->SavedImages[0];
  bool loops = false;
  // Stops one short of the end, so the application block counts only if another block follows it;
  // with no blocks the loop does not run.
  for (int e = 0; e + 1 < first.ExtensionBlockCount; ++e) {
    const ExtensionBlock& block = first.ExtensionBlocks[e];
    loops = loops || (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
                      std::string(reinterpret_cast<const char*>(block.Bytes), 11) == "NETSCAPE2.0");
  }
  EXPECT_TRUE(loops);
}

}  // namespace

}  // namespace chidon
