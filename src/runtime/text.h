#pragma once
// Texts of the game: byte strings in code page 862, Hebrew in visual order (left to right as on screen).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace chidon {

using Text = std::string;

namespace runtime {

// Lowercase hex of a text's bytes, the form --state uses: "819099".
std::string hexOf(std::string_view text);

// The code page 862 byte of a Hebrew letter written in UTF-8 as the two bytes lead, trail; nothing for
// any other pair. Alef to tav (U+05D0..U+05EA), final forms included, lie in the same order in both.
std::optional<std::uint8_t> hebrewLetterFromUtf8(std::uint8_t lead, std::uint8_t trail);
// The other way: the UTF-8 of the Hebrew letter a byte 0x80..0x9A stands for; nothing for any other byte.
std::optional<std::string> hebrewLetterToUtf8(std::uint8_t byte);

}  // namespace runtime

}  // namespace chidon
