#pragma once
// A GIF file seen two ways: its block structure as the game's loader walks it (what it would refuse),
// and its first image decoded by giflib onto a fresh 320x200 screen as the loader would draw it.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/result.h"
#include "runtime/screen_size.h"

namespace chidon::data {

struct GifInspection {
  std::vector<std::string> refusals;  // what the game's loader would refuse, in its words where it has them
  runtime::Result<void> decoded;      // or what giflib said; the image below is drawn only when decoded
  int left = 0, top = 0, width = 0, height = 0;  // the first image
  std::vector<std::uint8_t> colourTable;         // the global colour table, 3 bytes an entry
  std::vector<std::uint8_t> screen;              // the screen's colour indices, row after row
  std::vector<bool> drawn;                       // which screen pixels the image covers

  bool covers(int x1, int y1, int x2, int y2) const;
  int at(int x, int y) const { return screen[static_cast<std::size_t>(y * runtime::kScreenWidth + x)]; }
  bool drawnAt(int x, int y) const { return drawn[static_cast<std::size_t>(y * runtime::kScreenWidth + x)]; }
};

// The inspection of a readable file; else "PATH: cannot be read".
runtime::Result<GifInspection> inspectGif(const std::filesystem::path& path);

}  // namespace chidon::data
