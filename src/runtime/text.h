#pragma once
// Texts of the game: byte strings in code page 862, Hebrew in visual order (left to right as on screen).

#include <cstdint>
#include <string>
#include <string_view>

using Text = std::string;

namespace runtime {

// Lowercase hex of a text's bytes, the form --state uses: "819099".
std::string hexOf(std::string_view text);

}  // namespace runtime
