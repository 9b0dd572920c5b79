/*
 * Writes test pictures to GIF files through giflib, reads their first image back the same way, and
 * works out with plain loops how a decoded picture lands on the screen. The encoder and the
 * drawing both go through rowOrder: giflib takes interlaced rows in file order, and clipping at
 * the bottom depends on which row comes first in the file. giflib handles are held by deleters,
 * and closing the encoder is what completes the file, so it must happen before the bytes are read
 * back.
 */
#include "picture_fixture.h"

#include <gif_lib.h>

#include <fstream>
#include <memory>
#include <random>

#include "runtime/screen.h"

namespace chidon::fixtures {

namespace {

struct MapDeleter {
  void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};
using ColourMap = std::unique_ptr<ColorMapObject, MapDeleter>;

struct EncoderCloser {
  void operator()(GifFileType* gif) const {
    int error = 0;
    EGifCloseFile(gif, &error);
  }
};
struct DecoderCloser {
  void operator()(GifFileType* gif) const {
    int error = 0;
    DGifCloseFile(gif, &error);
  }
};

Bytes readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The rows of an image in the order a file holds them.
std::vector<int> rowOrder(int height, bool interlaced) {
  // Interlaced with height 10 gives 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9. A pass whose
  // start is at or past the height adds nothing, so height 2 gives 0, 1.
  std::vector<int> rows;
  if (!interlaced) {
    for (int row = 0; row < height; ++row) rows.push_back(row);
    return rows;
  }
  constexpr std::array<int, 4> kStart{0, 4, 2, 1};
  constexpr std::array<int, 4> kStep{8, 8, 4, 2};
  for (std::size_t pass = 0; pass < 4; ++pass) {
    for (int row = kStart[pass]; row < height; row += kStep[pass]) rows.push_back(row);
  }
  return rows;
}

// Must run between the screen descriptor and the image descriptor. A failed ASSERT leaves only
// this function: the test is marked failed, but the encoder carries on.
void writeExtensions(GifFileType* gif, int transparentIndex) {
  // Graphic control: a transparent colour and a delay, neither of which the game's loader heeds.
  const std::array<GifByteType, 4> control{0x01, 10, 0, static_cast<GifByteType>(transparentIndex)};
  ASSERT_EQ(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, control.size(), control.data()), GIF_OK);
  ASSERT_EQ(EGifPutComment(gif, "a picture written by the picture tests"), GIF_OK);
  // An application block's name is exactly 11 bytes: 8 of identifier and 3 of code.
  const std::string application = "CHIDONTS1.0";
  const std::array<GifByteType, 3> loop{1, 0, 0};
  // Two sub-blocks under one leader, so a reader has to follow the chain of lengths up to the zero
  // that the trailer writes.
  ASSERT_EQ(EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE), GIF_OK);
  ASSERT_EQ(EGifPutExtensionBlock(gif, static_cast<int>(application.size()), application.data()), GIF_OK);
  ASSERT_EQ(EGifPutExtensionBlock(gif, loop.size(), loop.data()), GIF_OK);
  ASSERT_EQ(EGifPutExtensionTrailer(gif), GIF_OK);
}

}  // namespace

GifImage noisyImage(int left, int top, int width, int height, int colourBits, bool interlaced,
                    std::uint32_t seed) {
  std::mt19937 generator(seed);
  GifImage image;
  image.left = left;
  image.top = top;
  image.width = width;
  image.height = height;
  image.colourBits = colourBits;
  image.interlaced = interlaced;
  const int colourCount = 1 << colourBits;
  // The elements of a braced list are evaluated left to right, so a seed gives the same colours
  // with any compiler.
  for (int i = 0; i < colourCount; ++i) {
    image.colours.push_back({static_cast<std::uint8_t>(generator()), static_cast<std::uint8_t>(generator()),
                             static_cast<std::uint8_t>(generator())});
  }
  // Set after the draws, not in place of one, so the pixels that follow keep their place in the
  // random sequence.
  image.colours[0] = {255, 3, 128};
  for (int i = 0; i < width * height; ++i) {
    image.pixels.push_back(static_cast<std::uint8_t>(generator() % static_cast<unsigned>(colourCount)));
  }
  return image;
}

Bytes encodeWithGiflib(const GifImage& image, const std::filesystem::path& path) {
  int error = 0;
  // The false lets giflib overwrite a file already at this path.
  std::unique_ptr<GifFileType, EncoderCloser> gif(EGifOpenFileName(path.c_str(), false, &error));
  EXPECT_NE(gif, nullptr) << GifErrorString(error);
  if (!gif) return {};
  // Has to come before the screen descriptor, since that call writes the signature; extension
  // blocks belong to GIF89a.
  EGifSetGifVersion(gif.get(), image.extensions);

  std::vector<GifColorType> colours;
  for (const Colour& c : image.colours) colours.push_back({c[0], c[1], c[2]});
  // giflib returns null unless the number of colours is a power of two.
  ColourMap map(GifMakeMapObject(static_cast<int>(colours.size()), colours.data()));
  EXPECT_NE(map, nullptr);
  // The sum wraps as a 16-bit word, so an image placed left of the screen does not widen it: 65500
  // + 100 = 65600 becomes 64.
  const int screenWidth = std::max(runtime::kScreenWidth, (image.left + image.width) & 0xFFFF);
  const int screenHeight = std::max(runtime::kScreenHeight, (image.top + image.height) & 0xFFFF);
  EXPECT_EQ(EGifPutScreenDesc(gif.get(), screenWidth, screenHeight, image.colourBits, 0, map.get()), GIF_OK);
  if (image.extensions) writeExtensions(gif.get(), image.pixels.empty() ? 0 : image.pixels[0]);
  EXPECT_EQ(EGifPutImageDesc(gif.get(), image.left, image.top, image.width, image.height, image.interlaced,
                             nullptr),
            GIF_OK);
  for (int row : rowOrder(image.height, image.interlaced)) {
    std::vector<GifPixelType> line(image.pixels.begin() + row * image.width,
                                   image.pixels.begin() + (row + 1) * image.width);
    EXPECT_EQ(EGifPutLine(gif.get(), line.data(), image.width), GIF_OK);
  }
  // Closing writes the trailer byte and flushes the file; read earlier, the bytes could be cut
  // short.
  gif.reset();
  Bytes bytes = readBytes(path);
  if (!image.colourTable) {
    // giflib always writes a table: take it out and clear the flag that announces it.
    bytes[10] = static_cast<std::uint8_t>(bytes[10] & 0x7F);
    // The table starts after 6 bytes of signature and 7 of screen descriptor and takes 3 bytes a
    // colour: 16 colours are bytes 13 to 60. The file is then rewritten to match the returned
    // bytes.
    bytes.erase(bytes.begin() + 13, bytes.begin() + 13 + 3 * static_cast<long>(image.colours.size()));
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  return bytes;
}

DecodedImage decodeWithGiflib(const std::filesystem::path& path) {
  int error = 0;
  std::unique_ptr<GifFileType, DecoderCloser> gif(DGifOpenFileName(path.c_str(), &error));
  EXPECT_NE(gif, nullptr) << GifErrorString(error);
  DecodedImage decoded;
  if (!gif) return decoded;
  EXPECT_EQ(DGifSlurp(gif.get()), GIF_OK) << GifErrorString(gif->Error);
  if (gif->ImageCount < 1) return decoded;
  const SavedImage& first = gif->SavedImages[0];
  decoded.left = first.ImageDesc.Left;
  decoded.top = first.ImageDesc.Top;
  decoded.width = first.ImageDesc.Width;
  decoded.height = first.ImageDesc.Height;
  decoded.interlaced = first.ImageDesc.Interlace;
  // RasterBits belongs to giflib and goes when gif is closed, so the pixels are copied; DGifSlurp
  // has already put interlaced rows in picture order.
  decoded.pixels.assign(first.RasterBits, first.RasterBits + decoded.width * decoded.height);
  return decoded;
}

Screen64k drawnOver(const Screen64k& background, const DecodedImage& image) {
  Screen64k screen = background;
  // Positions are 16-bit words: 65500 stands for -36.
  const int left = static_cast<std::int16_t>(image.left);
  const int top = static_cast<std::int16_t>(image.top);
  for (int row : rowOrder(image.height, image.interlaced)) {
    const int y = top + row;
    // Ends the drawing, where a row above the screen is only skipped. On a 200-row screen, an
    // interlaced image of height 10 at top 195 draws row 0, meets row 8 at y 203 and stops, though
    // rows 4, 2, 1 and 3 would fit.
    if (y >= runtime::kScreenHeight) break;
    if (y < 0) continue;
    for (int column = 0; column < image.width; ++column) {
      const int x = left + column;
      if (x < 0 || x >= runtime::kScreenWidth) continue;
      screen[static_cast<std::size_t>(y * runtime::kScreenWidth + x)] =
          image.pixels[static_cast<std::size_t>(row * image.width + column)];
    }
  }
  return screen;
}

}  // namespace chidon::fixtures
