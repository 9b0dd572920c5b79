#pragma once
// Code page 862 glyphs compiled into the program from the console fonts (generated at build time).
// Row r of glyph c: bit 7 is the leftmost pixel.

#include <array>
#include <cstdint>

namespace chidon::runtime {

extern const std::array<std::array<std::uint8_t, 8>, 256> kFont8x8;
extern const std::array<std::array<std::uint8_t, 16>, 256> kFont8x16;

}  // namespace chidon::runtime
