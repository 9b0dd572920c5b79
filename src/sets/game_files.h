#pragma once
// The game's text files field by field: writing them the way the game reads them, and reading them
// through the game's own field splitter (runtime/fields.h), whose fields keep their line numbers and
// what chidon-data reports (a quote left open, text dropped after a closing quote).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/fields.h"
#include "runtime/result.h"

namespace chidon::sets {

// What keeps a text (code page 862, visual order) from standing as one field of the game's files, as
// the game's reader would give it back: a comma with a double quote (a field is quoted for its comma,
// and a quoted field ends at its first quote), a double quote at the start (the start of a quoted
// field), a blank at the start (skipped).
enum class FieldTrouble { None, CommaAndQuote, StartsWithQuote, StartsWithBlank };
FieldTrouble fieldTrouble(std::string_view cp862);

// One field for a file of the game, quoted when it holds a comma; or why the game's reader could not
// give it back as it is.
runtime::Result<std::string> fieldForGame(std::string_view cp862);
// One line of fields, ending in CR LF.
std::string lineForGame(const std::vector<std::string>& fields);

// A file of the game read whole and split as the game splits it; else "PATH: cannot be read".
runtime::Result<std::vector<runtime::Field>> readGameFile(const std::filesystem::path& path);
// "byte 0x1A is not a printable code page 862 character" for the first byte of a text that the game's
// font cannot show; nothing when it shows them all.
std::optional<std::string> unprintableByte(std::string_view cp862);

// Fields per line, for files that keep one record a line (empty lines count as one empty field).
std::vector<int> fieldsPerLine(const std::vector<runtime::Field>& fields);

// The game's reading of a number (runtime::readNumber), strictly: blanks may stand round it, but a
// field with no digits, with more after the number, or with a whole part above kLargestInteger (no
// value of the game's files comes near) is no number.
inline constexpr int kLargestInteger = 999'999;
std::optional<int> integerOfField(std::string_view text);

}  // namespace chidon::sets
