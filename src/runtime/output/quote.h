#pragma once
// Bytes from outside (a token of a key script, an argument, a file name) as they may stand in a message
// of one line: control characters and bytes that are not UTF-8 written as escapes, so a message never
// carries a line end, a NUL or a terminal's control sequence, and a long token is cut.

#include <cstddef>
#include <string>
#include <string_view>

namespace chidon::runtime {

// How many characters of a token a message shows before it cuts the rest.
inline constexpr std::size_t kQuotedCharacters = 40;

// The text with every byte below 0x20, DEL, a backslash and every byte that is not part of a UTF-8
// character written as \n, \r, \t, \\ or \xHH; UTF-8 characters stay as they are.
std::string escaped(std::string_view text);

// The text in double quotes, escaped (a quote too), and cut after maxCharacters characters with "...".
std::string quoted(std::string_view text, std::size_t maxCharacters = kQuotedCharacters);

}  // namespace chidon::runtime
