#pragma once
// The screen as an indexed image: graphics mode 320x200 with the DAC (6-bit components scaled to 8 bits
// as v * 255 / 63, rounded) as its palette; text mode 640x400 (80x25 cells of 8x16) with the 16 text
// colours as indices 0..15. Screenshots and the SDL window both show this image.

#include <array>
#include <cstdint>
#include <vector>

#include "runtime/machine.h"

namespace chidon::runtime {

struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;                  // width * height colour indices, row after row
  std::vector<std::array<std::uint8_t, 3>> palette;  // 8-bit red, green, blue per index
};

IndexedImage renderScreen(const VideoState& video);

// 6-bit DAC component to 8 bits: 63 is full brightness.
constexpr std::uint8_t dacTo8Bit(std::uint8_t v) {
  return static_cast<std::uint8_t>((v * 255 + 31) / 63);
}

}  // namespace chidon::runtime
