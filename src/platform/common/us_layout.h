#pragma once
// The keys that type a character, by their place on the keyboard, and what they type on the US layout.
// A backend translates its own key codes into these places.

#include <cstdint>
#include <optional>

namespace chidon::platform {

// The keys that type a character, by their place on the keyboard, named after what they type on the US
// layout: the main block and the keypad. A key types by its place whatever layout the player's system has,
// because the game maps Latin keys to Hebrew letters itself: a player with a Hebrew layout types the same
// names as one with a Latin layout.
// clang-format off
enum class KeyPosition : std::uint8_t {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  Space, Minus, Equals, LeftBracket, RightBracket, Backslash, Semicolon, Apostrophe, Grave, Comma, Period,
  Slash,
  Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9, KeypadPeriod,
  KeypadPlus, KeypadMinus, KeypadMultiply, KeypadDivide,
};
// clang-format on

// The character the key at position types on the US layout: Shift for the upper character, Caps Lock
// for capital letters (Shift with it for small ones); the keypad ignores both. Nothing for None.
std::optional<char> usLayoutCharacter(KeyPosition position, bool shift, bool capsLock);

}  // namespace chidon::platform
