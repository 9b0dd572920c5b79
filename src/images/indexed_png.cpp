/*
 * Prepares indexed pictures for saving: completes a palette so that it covers the pixels, and
 * stretches a picture by repeating or dropping its pixels, so no new colours arise. Both work on
 * copies and leave the given image as it was.
 */
#include "images/indexed_png.h"

#include <algorithm>

namespace chidon::images {

std::vector<std::array<std::uint8_t, 3>> pngPalette(const runtime::IndexedImage& image) {
  const std::size_t pixelCount =
      static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
  if (image.width <= 0 || image.height <= 0 || image.pixels.size() != pixelCount || image.palette.empty() ||
      image.palette.size() > 256) {
    return {};
  }
  std::size_t entries = image.palette.size();
  // The highest index decides the size: with 4 colours and a highest index of 9 there are 10
  // entries, of which 4 to 9 become black. Byte indices keep this within 256.
  for (std::uint8_t index : image.pixels) entries = std::max<std::size_t>(entries, index + 1u);
  std::vector<std::array<std::uint8_t, 3>> palette = image.palette;
  palette.resize(entries, {0, 0, 0});
  return palette;
}

runtime::IndexedImage scaleNearest(const runtime::IndexedImage& image, int width, int height) {
  runtime::IndexedImage scaled;
  scaled.palette = image.palette;
  if (image.width <= 0 || image.height <= 0 || width <= 0 || height <= 0) return scaled;
  scaled.width = width;
  scaled.height = height;
  scaled.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  std::vector<int> sourceX(static_cast<std::size_t>(width));
  // The division rounds down: from 320 columns to 1600, x 0 to 4 take column 0 and x 1599 takes
  // column 319.
  for (int x = 0; x < width; ++x) sourceX[static_cast<std::size_t>(x)] = x * image.width / width;
  for (int y = 0; y < height; ++y) {
    // The source row must be a whole number before it is multiplied by the width, hence the
    // brackets.
    const std::uint8_t* source = image.pixels.data() + (y * image.height / height) * image.width;
    std::uint8_t* target =
        scaled.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    for (int x = 0; x < width; ++x) target[x] = source[sourceX[static_cast<std::size_t>(x)]];
  }
  return scaled;
}

}  // namespace chidon::images
