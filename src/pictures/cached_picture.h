#pragma once
// A picture drawn from its GIF file the first time and, from then on, put back from a saved rectangle
// of the screen with its colours from a palette file.

#include <cstdint>

#include "files/data_files.h"
#include "runtime/screen.h"
#include "runtime/text.h"

namespace chidon {

struct CachedPicture {
  Text pictureName;                             // file stem, as showPicture takes it
  Text paletteFile;                             // sent to the DAC on every showing after the first
  std::int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // the saved rectangle, both corners included
  std::int16_t cached = 0;                      // 1 once drawn from its file; never reset
  Screen::Block savedBlock;                     // storage reserved once for the whole run

  CachedPicture(Text picture, Text palette, std::int16_t left, std::int16_t top, std::int16_t right,
                std::int16_t bottom);
  // One of the game's pictures, with the rectangle the cache keeps of it.
  explicit CachedPicture(const PictureFiles& files);
};

// First time: showPicture, cached = 1, save the rectangle. Later: loadPalette, put the rectangle back.
void showCachedPicture(CachedPicture& picture);

}  // namespace chidon
