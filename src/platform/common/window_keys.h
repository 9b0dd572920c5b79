#pragma once
// Which keys reach the game and which belong to the window. A backend translates its own key codes
// into the Key and KeyModifiers below.

#include <cstdint>
#include <optional>

#include "platform/common/us_layout.h"
#include "platform/common/window_command.h"

namespace chidon::platform {

// The keys the window's rules tell apart. Every other key is Other: keys with a character reach the game
// by their place on the keyboard (KeyPosition), and keys without one do nothing. Keypad Enter is Enter.
enum class Key { Other, Enter, Backspace, Escape, Tab, F8, F9, F10, F11, F12 };

// The modifiers held during a key press or a piece of text input.
struct KeyModifiers {
  bool shift = false;
  bool leftAlt = false;
  bool rightAlt = false;  // AltGr on many layouts
  bool alt() const { return leftAlt || rightAlt; }
  bool operator==(const KeyModifiers&) const = default;
};

struct KeyPress {
  Key key = Key::Other;
  KeyModifiers modifiers;
  bool repeat = false;       // sent again because the key is held
  bool modifierKey = false;  // the key is itself a modifier or a lock: Shift, Ctrl, Alt, Caps Lock...
  KeyPosition position = KeyPosition::None;  // where a key that types a character sits
  bool capsLock = false;                     // Caps Lock was on
  bool control = false;                      // Ctrl was held: no character
  bool operator==(const KeyPress&) const = default;
};

// What a key press does: a command of the window, or a key for the game, or nothing. A key with a place
// gives its US character (usLayoutCharacter), except with Alt or Ctrl held.
struct KeyAction {
  WindowCommand command = WindowCommand::None;
  std::optional<std::uint8_t> gameKey;
  bool operator==(const KeyAction&) const = default;
};
KeyAction keyDownAction(const KeyPress& press);

// While an error report is kept showing: whether a key press takes it away. The window's own keys do their
// work and leave it; so do held keys, modifiers on their own and anything with Alt.
bool dismissesReport(const KeyPress& press);

}  // namespace chidon::platform
