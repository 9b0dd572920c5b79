#pragma once
// The key buffer. Each key is one character: printable ASCII as it is, a Hebrew letter as its code page
// 862 byte, Enter 13, Backspace 8, Esc 27, Tab 9. Keys without a character never arrive.

#include "runtime/text.h"

namespace chidon::Keyboard {

inline constexpr char kEnter = 13;
inline constexpr char kBackspace = 8;
inline constexpr char kEscape = 27;
inline constexpr char kTab = 9;

// Whether key is the one key c (the texts waitKey and pollKey return are one character or empty).
inline bool isKey(std::string_view key, char c) {
  return key.size() == 1 && key[0] == c;
}

// Waits for a key and returns it as a one-character text, without echo.
Text waitKey();
// The waiting key, or the empty text; never waits.
Text pollKey();

}  // namespace chidon::Keyboard
