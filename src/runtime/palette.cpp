// The power-on palette of the 256-colour mode and the palette calls that change the DAC's table.

#include <cstdint>

#include "runtime/machine.h"
#include "runtime/screen.h"

namespace chidon {

namespace runtime {
namespace {

using Rgb = std::array<std::uint8_t, 3>;

constexpr Palette makeDefaultPalette() {
  Palette p{};
  // The 16 text colours.
  constexpr std::array<Rgb, 16> kText = {{{0, 0, 0},
                                          {0, 0, 42},
                                          {0, 42, 0},
                                          {0, 42, 42},
                                          {42, 0, 0},
                                          {42, 0, 42},
                                          {42, 21, 0},
                                          {42, 42, 42},
                                          {21, 21, 21},
                                          {21, 21, 63},
                                          {21, 63, 21},
                                          {21, 63, 63},
                                          {63, 21, 21},
                                          {63, 21, 63},
                                          {63, 63, 21},
                                          {63, 63, 63}}};
  for (std::size_t i = 0; i < 16; ++i) p[i] = kText[i];
  // 16 greys from black to white.
  constexpr std::array<std::uint8_t, 16> kGreys = {0,  5,  8,  11, 14, 17, 20, 24,
                                                   28, 32, 36, 40, 45, 50, 56, 63};
  for (std::size_t i = 0; i < 16; ++i) p[16 + i] = Rgb{kGreys[i], kGreys[i], kGreys[i]};
  // Nine runs of 24 hues: three brightnesses, each at high, medium and low saturation. In a run one
  // component at a time climbs from the low level to the high one or falls back, through three steps,
  // going blue, magenta, red, yellow, green, cyan and back towards blue.
  struct Run {
    std::uint8_t high, low, s1, s2, s3;
  };
  constexpr std::array<Run, 9> kRuns = {{{63, 0, 16, 31, 47},
                                         {63, 31, 39, 47, 55},
                                         {63, 45, 49, 54, 58},
                                         {28, 0, 7, 14, 21},
                                         {28, 14, 17, 21, 24},
                                         {28, 20, 22, 24, 26},
                                         {16, 0, 4, 8, 12},
                                         {16, 8, 10, 12, 14},
                                         {16, 11, 12, 13, 15}}};
  std::size_t index = 32;
  for (const Run& r : kRuns) {
    const std::uint8_t h = r.high, l = r.low, s1 = r.s1, s2 = r.s2, s3 = r.s3;
    const std::array<Rgb, 24> hues = {
        {{l, l, h}, {s1, l, h}, {s2, l, h}, {s3, l, h}, {h, l, h}, {h, l, s3}, {h, l, s2}, {h, l, s1},
         {h, l, l}, {h, s1, l}, {h, s2, l}, {h, s3, l}, {h, h, l}, {s3, h, l}, {s2, h, l}, {s1, h, l},
         {l, h, l}, {l, h, s1}, {l, h, s2}, {l, h, s3}, {l, h, h}, {l, s3, h}, {l, s2, h}, {l, s1, h}}};
    for (const Rgb& c : hues) p[index++] = c;
  }
  // 248..255 stay black.
  return p;
}

constexpr Palette kDefaultPalette = makeDefaultPalette();

}  // namespace

const Palette& defaultPalette() {
  return kDefaultPalette;
}

}  // namespace runtime

namespace Screen {

void resetPalette() {
  runtime::DacState& dac = runtime::machine().video.dac;
  dac.entries = runtime::kDefaultPalette;
  dac.writeIndex = 0;
  dac.writeComponent = 0;
  ++runtime::machine().video.changes;
}

void setPaletteEntry(int index, std::int32_t value) {
  if (index < 0 || index > 255) return;
  runtime::machine().video.dac.entries[static_cast<std::size_t>(index)] = {
      static_cast<std::uint8_t>(value & 0x3F), static_cast<std::uint8_t>((value >> 8) & 0x3F),
      static_cast<std::uint8_t>((value >> 16) & 0x3F)};
  ++runtime::machine().video.changes;
}

}  // namespace Screen

}  // namespace chidon
