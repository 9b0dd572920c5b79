#pragma once
// Pictures of the screen as 8-bit indexed PNG files, the picture's own palette as the PNG palette. Each
// platform's writer defines writeIndexedPng: libpng natively (images/native), deflate's stored blocks in
// WebAssembly, which has no zlib (images/web).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/render.h"
#include "runtime/result.h"

namespace chidon::images {

// Writes image as an 8-bit indexed PNG. The failure names the file and the problem.
runtime::Result<void> writeIndexedPng(const std::string& path, const runtime::IndexedImage& image);

// The palette of a PNG of image: an entry for every index in it, a short palette padded with black.
// Empty when image holds no image.
std::vector<std::array<std::uint8_t, 3>> pngPalette(const runtime::IndexedImage& image);

// The image stretched to width x height by nearest neighbour (the palette kept). Graphics mode to
// 1600x1200 makes every screen pixel 5 wide and 6 tall; text mode's 8x16 cells become 20x48 each.
runtime::IndexedImage scaleNearest(const runtime::IndexedImage& image, int width, int height);

}  // namespace chidon::images
