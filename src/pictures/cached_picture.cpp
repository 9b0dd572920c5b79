// The wheel and the map: drawn from their GIF files once, then put back from the saved rectangle with
// their colours from a palette file.

#include "pictures/cached_picture.h"

#include "files/palette_file.h"
#include "pictures/gif_loader.h"

namespace chidon {

CachedPicture::CachedPicture(Text picture, Text palette, std::int16_t left, std::int16_t top,
                             std::int16_t right, std::int16_t bottom)
    : pictureName(std::move(picture)),
      paletteFile(std::move(palette)),
      x1(left),
      y1(top),
      x2(right),
      y2(bottom) {
  // Reserved once for the whole run, so no showing allocates.
  const int width = std::max(0, x2 - x1 + 1);
  const int height = std::max(0, y2 - y1 + 1);
  savedBlock.pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
}

CachedPicture::CachedPicture(const PictureFiles& files)
    : CachedPicture(Text(files.stem), Text(files.paletteFile), files.kept.left, files.kept.top,
                    files.kept.right, files.kept.bottom) {}

void showCachedPicture(CachedPicture& picture) {
  if (picture.cached == 0) {
    showPicture(picture.pictureName);
    picture.cached = 1;
    Screen::getBlock(picture.x1, picture.y1, picture.x2, picture.y2, picture.savedBlock);
  } else {
    loadPalette(picture.paletteFile);
    Screen::putBlock(picture.x1, picture.y1, picture.savedBlock);
  }
}

}  // namespace chidon
