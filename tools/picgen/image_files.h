#pragma once
// Writing a drawn picture: a GIF the game's loader takes (GIF87a, a global colour table of 256
// entries, pixel aspect byte 0, no local colour table, one image), the palette file that restores its
// colours (the table divided by 4: 768 comma-separated values, CR LF line ends), or a PNG (RGB).

#include <filesystem>
#include <string>

#include "canvas.h"

namespace picgen {

// Each returns false with error set when the file cannot be written.
bool writeGif(const Canvas& canvas, const std::filesystem::path& path, std::string& error);
bool writePalette(const Canvas& canvas, const std::filesystem::path& path, std::string& error);
bool writePng(const Canvas& canvas, const std::filesystem::path& path, std::string& error);

// The palette file's text.
std::string paletteText(const Canvas& canvas);

}  // namespace picgen
