// The screen as an indexed image, for the window and for screenshots.

#include "runtime/render.h"

#include "runtime/font.h"

namespace chidon::runtime {
namespace {

// A glyph row is one byte, one bit per pixel, so the bit test in renderText ties this width to 8.
constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;

std::array<std::uint8_t, 3> to8Bit(const std::array<std::uint8_t, 3>& rgb) {
  return {dacTo8Bit(rgb[0]), dacTo8Bit(rgb[1]), dacTo8Bit(rgb[2])};
}

// Pixels need no translation, because the palette is built in DAC order and each index keeps its
// meaning.
IndexedImage renderGraphics(const VideoState& video) {
  IndexedImage image;
  image.width = kScreenWidth;
  image.height = kScreenHeight;
  image.pixels.assign(video.graphics.begin(), video.graphics.end());
  image.palette.reserve(video.dac.entries.size());
  for (const auto& entry : video.dac.entries) image.palette.push_back(to8Bit(entry));
  return image;
}

// Text mode shows the 16 text colours whatever the DAC holds.
IndexedImage renderText(const VideoState& video) {
  IndexedImage image;
  image.width = kTextColumns * kCellWidth;
  image.height = kTextRows * kCellHeight;
  // Index 0 is the background: the glyph loop writes set bits only and leaves the rest as filled
  // here.
  image.pixels.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height), 0);
  for (int row = 0; row < kTextRows; ++row) {
    for (int column = 0; column < kTextColumns; ++column) {
      const TextCell& cell = video.text[static_cast<std::size_t>(row * kTextColumns + column)];
      const auto& glyph = kFont8x16[cell.character];
      // The mask keeps the index inside the 16-entry palette built below: 0x1E gives 14.
      const auto ink = static_cast<std::uint8_t>(cell.colour & 0x0F);
      for (int y = 0; y < kCellHeight; ++y) {
        // Row 1, column 2, y 3 starts at (16 + 3) * 640 + 16 = 12176.
        std::uint8_t* out =
            image.pixels.data() +
            static_cast<std::size_t>((row * kCellHeight + y) * image.width + column * kCellWidth);
        for (int x = 0; x < kCellWidth; ++x) {
          // Bit 7 is the leftmost pixel: 0xC0 inks x = 0 and 1.
          if ((glyph[static_cast<std::size_t>(y)] & (0x80 >> x)) != 0) out[x] = ink;
        }
      }
    }
  }
  const Palette& text = defaultPalette();
  image.palette.reserve(16);
  // Entry 6, {42, 21, 0}, becomes {170, 85, 0}.
  for (std::size_t i = 0; i < 16; ++i) image.palette.push_back(to8Bit(text[i]));
  return image;
}

}  // namespace

IndexedImage renderScreen(const VideoState& video) {
  return video.mode == VideoMode::Graphics ? renderGraphics(video) : renderText(video);
}

}  // namespace chidon::runtime
