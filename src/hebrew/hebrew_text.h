#pragma once
// The texts of the data set: sources are UTF-8 in logical order (as people type Hebrew), the game's
// files are code page 862 in visual order (as the characters stand on the screen, left to right).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/result.h"

namespace chidon::hebrew {

// The code page 862 byte of a character, or nothing when the code page lacks it.
std::optional<std::uint8_t> cp862FromUnicode(char32_t c);
char32_t unicodeFromCp862(std::uint8_t byte);
// Bytes the game's font shows as characters: no control codes, no DEL.
bool isPrintableCp862(std::uint8_t byte);

// UTF-8 decoding that reports malformed input instead of guessing.
std::optional<std::u32string> decodeUtf8(std::string_view utf8);
std::string encodeUtf8(std::u32string_view text);

// Logical to visual order by the Unicode bidi algorithm with a right-to-left paragraph, so numbers,
// punctuation and Latin words inside Hebrew come out as they should read; brackets are mirrored.
std::u32string toVisual(std::u32string_view logical);
// The logical text whose visual form is the given one (exact for every text toVisual makes from our
// sources; for a foreign text the best reading).
std::u32string toLogical(std::u32string_view visual);

// A UTF-8 source text as the game stores it: visual order, code page 862; or why it cannot be (a
// malformed byte sequence, or the first character that code page 862 lacks), worded to follow the
// name of the text: "the answer " + "is not valid UTF-8".
runtime::Result<std::string> toGameText(std::string_view utf8);
// A stored text back in logical order, UTF-8.
std::string fromGameText(std::string_view cp862Visual);

// Number of screen columns a UTF-8 text takes (one per character).
std::size_t columnsOf(std::string_view utf8);

}  // namespace chidon::hebrew
