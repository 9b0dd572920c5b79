#pragma once
// The pictures the loader is measured on, and the three decoders it is measured against: the game's own
// loader, giflib, and stb_image, each drawing one file into a 320x200 screen.

#include <cstdint>
#include <string>
#include <vector>

#include "fixtures/data_set.h"

namespace chidon::bench {

struct PictureInput {
  std::string name;  // as the summary names it
  std::string path;
  bool bundled = false;  // one of the game's own three pictures
  bool hostile = false;  // for the cost per megabyte only: the other decoders are not asked to draw it
  // Every row lands on the screen. The loader and giflib stop at the screen's last row, stb_image decodes
  // every row of the file whatever it does with them, so it is compared only on pictures that fit.
  bool fitsScreen = true;
  std::int64_t decodedPixels = 0;  // width x the rows that land, for the instructions a pixel; 0 if hostile
  std::int64_t fileBytes = 0;
};

// The bundled pictures from the build's data directory, then pictures of our own made with giflib's
// encoder in dir: noise in 24 and in 256 colours, an interlaced one, large flat areas, 1920x1080 (of which
// 200 rows land); then
// the hostile files whose headers or codes are made to cost as much as a megabyte can, when asked.
std::vector<PictureInput> makePictureInputs(const fixtures::TempDir& dir, bool hostile = true);

// Draws the file with the game's loader on the machine's screen (in graphics mode already).
void drawWithOurs(const std::string& path);

// A screen of 320x200 pixels for the other decoders, one byte a pixel (giflib) or four (stb_image).
struct PeerScreen {
  std::vector<std::uint8_t> indices = std::vector<std::uint8_t>(320 * 200);
  std::vector<std::uint8_t> rgba = std::vector<std::uint8_t>(4 * 320 * 200);
  std::vector<std::uint8_t> palette = std::vector<std::uint8_t>(3 * 256);
  std::vector<std::uint8_t> row = std::vector<std::uint8_t>(65536);  // giflib's fixed row buffer
};

// giflib row by row into the fixed buffer, each row copied into the screen where it lands, the colour
// table copied too; it stops reading once no further row can land. False when giflib cannot read it.
bool drawWithGiflib(const std::string& path, PeerScreen& screen);
// stb_image's whole picture, as RGBA, copied into the screen where it lands.
bool drawWithStb(const std::string& path, PeerScreen& screen);

}  // namespace chidon::bench
