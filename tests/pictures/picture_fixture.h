#pragma once
// What the picture tests share: a fresh machine whose data directory is a scratch folder, a way to run
// a piece of the game and see how it ended (fixtures/machine_test.h), and GIF files written and read
// back with giflib, the decoder the game's own loader is checked against.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fixtures/gif_codes.h"
#include "fixtures/machine_test.h"

namespace chidon::fixtures {

using fixtures::Bytes;
using fixtures::Colour;
using fixtures::DacEntries;
using fixtures::Screen64k;

// An image as giflib is asked to write it; pixels row after row in the picture's own order.
struct GifImage {
  int left = 0, top = 0, width = 1, height = 1;
  int colourBits = 8;  // colour table of 2^colourBits entries
  bool interlaced = false;
  bool colourTable = true;
  bool extensions = false;  // graphic control (with a transparent colour), comment and application blocks
  std::vector<Colour> colours;
  Bytes pixels;
};

// The first image of a file as giflib decodes it.
struct DecodedImage {
  int left = 0, top = 0, width = 0, height = 0;
  bool interlaced = false;
  Bytes pixels;  // row after row, de-interlaced
};

// A random image of the given placement: noisy pixels and a random colour table whose entry 0 is
// (255, 3, 128), so the division by 4 is seen at both ends.
GifImage noisyImage(int left, int top, int width, int height, int colourBits, bool interlaced,
                    std::uint32_t seed);

// Writes the image with giflib's encoder and returns the file's bytes.
Bytes encodeWithGiflib(const GifImage& image, const std::filesystem::path& path);
// Decodes a file with giflib (DGifSlurp).
DecodedImage decodeWithGiflib(const std::filesystem::path& path);

// The screen after drawing the image over background: rows in the order the file gives them, clipped
// to the screen, the drawing stopping at the first row past the bottom of the screen.
Screen64k drawnOver(const Screen64k& background, const DecodedImage& image);

// Image data made code by code, and files made by hand around it.
using fixtures::CodeWriter;
using fixtures::handMadeGif;
using fixtures::TableCodes;

// A fresh machine whose data directory is a scratch folder (fixtures/machine_test.h).
using PictureTest = fixtures::MachineTest;

}  // namespace chidon::fixtures
