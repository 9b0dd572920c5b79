#pragma once
// Screenshots as PNG files: 8-bit indexed, the screen's own palette as the PNG palette. Headless shots are
// the screen pixel for pixel; the window's screenshot key saves a 4:3 picture for sharing.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/render.h"
#include "runtime/result.h"
#include "runtime/video_state.h"

namespace platform {

inline constexpr int kSharingWidth = 1600;
inline constexpr int kSharingHeight = 1200;

// Writes image as an 8-bit indexed PNG (through libpng; where there is no zlib, in deflate's stored
// blocks). The failure names the file and the problem.
runtime::Result<void> writeIndexedPng(const std::string& path, const runtime::IndexedImage& image);

// The palette of a PNG of image: an entry for every index in it, a short palette padded with black.
// Empty when image holds no image.
std::vector<std::array<std::uint8_t, 3>> pngPalette(const runtime::IndexedImage& image);

// The image stretched to width x height by nearest neighbour (the palette kept). Graphics mode to
// 1600x1200 makes every screen pixel 5 wide and 6 tall; text mode's 8x16 cells become 20x48 each.
runtime::IndexedImage scaleNearest(const runtime::IndexedImage& image, int width, int height);

// The screen as the headless --shot and script shots save it: 320x200 or 640x400.
runtime::Result<void> saveScreenshot(const std::string& path, const runtime::VideoState& video);

// The screen at 4:3, 1600x1200, as the window's screenshot key saves it.
runtime::Result<void> saveSharingScreenshot(const std::string& path, const runtime::VideoState& video);

}  // namespace platform
