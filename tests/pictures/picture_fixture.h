#pragma once
// What the picture tests share: a fresh machine whose data directory is a scratch folder, a way to run
// a piece of the game and see how it ended, and GIF files written and read back with giflib, the
// decoder the game's own loader is checked against.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fixtures/gif_codes.h"
#include "runtime/machine.h"
#include "runtime/program.h"

namespace picture_tests {

using Bytes = std::vector<std::uint8_t>;
using Colour = std::array<std::uint8_t, 3>;
using Screen64k = std::array<std::uint8_t, runtime::kVideoBytes>;
using DacEntries = decltype(runtime::DacState::entries);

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

class PictureTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::filesystem::path path(const std::string& name) const { return directory_ / name; }
  void writeFile(const std::string& name, const Bytes& bytes) const;
  void writeText(const std::string& name, const std::string& text) const;

  // Graphics mode with a known pattern on the screen and in the DAC, so that whatever is left untouched
  // can be told from what is drawn.
  void prepareScreen();
  static Screen64k patternScreen();
  static DacEntries patternDac();

  // Runs the action; nothing when it returned, else the report it ended with (only error endings are
  // expected here, so any other ending fails the test).
  static std::optional<std::string> errorOf(const std::function<void()>& action);

  static runtime::VideoState& video() { return runtime::machine().video; }

 private:
  std::filesystem::path directory_;
};

}  // namespace picture_tests
