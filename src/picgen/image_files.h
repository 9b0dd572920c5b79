#pragma once
// Writing a drawn picture: a GIF the game's loader takes (GIF87a, a global colour table of 256
// entries, pixel aspect byte 0, no local colour table, one image), the palette file that restores its
// colours (the table divided by 4: 768 comma-separated values, CR LF line ends), or a PNG (RGB).

#include <filesystem>
#include <string>

#include "picgen/canvas.h"
#include "runtime/result.h"

namespace chidon::picgen {

// Each writes through runtime::OutputFile, so the file before stays until the new one is whole, and
// fails with "PATH: cannot be written (WHY)" (what giflib said, where it did).
runtime::Result<void> writeGif(const Canvas& canvas, const std::filesystem::path& path);
runtime::Result<void> writePalette(const Canvas& canvas, const std::filesystem::path& path);
runtime::Result<void> writePng(const Canvas& canvas, const std::filesystem::path& path);

// The palette file's text.
std::string paletteText(const Canvas& canvas);

}  // namespace chidon::picgen
