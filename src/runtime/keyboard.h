#pragma once
// The key buffer. Each key is one character: printable ASCII as it is, a Hebrew letter as its code page
// 862 byte, Enter 13, Backspace 8, Esc 27, Tab 9. Keys without a character never arrive.

#include <cstdint>
#include <string_view>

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

// What the game waits for: a hint for a backend that offers keys to tap (the page), which changes nothing
// of what the game does with a key. The game says it before it waits; taking a key clears it.
enum class Wait : std::uint8_t {
  Nothing,  // the game is busy (a pause, a tune) and asks for no key
  AnyKey,   // any key goes on
  YesNo,    // the greeting's question: F for yes, any other key for no
  Name,     // a name: the letters by their keys, space, hyphen, Backspace, Enter
  Stake,    // digits, Backspace, Enter; Esc ends the game
  Topic,    // a digit of the topic menu; Esc ends the game
  Answer,   // 1 to 4 while the seconds run; Esc ends the game
};

struct KeyWait {
  Wait wait = Wait::Nothing;
  int secondsLeft = 0;  // an answer's: the seconds the count has left
  int choices = 0;  // the menu's and an answer's: the keys 1 to choices choose (a set may have 1-4 topics)
  bool operator==(const KeyWait&) const = default;
};

void expect(Wait wait, int secondsLeft = 0, int choices = 0);
// What the game waits for now.
KeyWait expected();
// The wait's name, as --state writes it ("any-key", "stake", ...).
std::string_view waitName(Wait wait);
// Whether Esc ends the game at this wait.
bool escapeEnds(Wait wait);

// Waits for a key and returns it as a one-character text, without echo.
Text waitKey();
// The waiting key, or the empty text; never waits.
Text pollKey();

}  // namespace chidon::Keyboard
