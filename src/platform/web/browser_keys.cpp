/*
 * Turns a key press as the browser names it, a KeyboardEvent.code with modifier bits, into the
 * KeyPress that the window's rules judge, and settles whether the page or the browser gets it.
 * pageKeyAction sifts out the browser's keys, has keyPressOf fill the press from the tables below
 * and hands it to keyDownAction. positionOf is the one lookup of places, shared by keyPressOf and
 * physicalCharacter, so both agree on where a key sits. Nothing here is remembered between calls.
 */
#include "platform/web/browser_keys.h"

#include <array>

namespace chidon::platform::web {
namespace {

struct NamedKey {
  std::string_view code;
  Key key;
};
// Both Enter keys give the same Key. The array's size has to equal the number of entries: a larger
// one would leave entries with an empty code, which an empty code from the page would match.
constexpr std::array<NamedKey, 10> kNamedKeys{{{"Enter", Key::Enter},
                                               {"NumpadEnter", Key::Enter},
                                               {"Backspace", Key::Backspace},
                                               {"Escape", Key::Escape},
                                               {"Tab", Key::Tab},
                                               {"F8", Key::F8},
                                               {"F9", Key::F9},
                                               {"F10", Key::F10},
                                               {"F11", Key::F11},
                                               {"F12", Key::F12}}};

// keyPressOf finds these by their code, since the modifier bits tell what is held, not which key
// was pressed.
constexpr std::array<std::string_view, 12> kModifierKeys{
    "ShiftLeft", "ShiftRight", "ControlLeft", "ControlRight", "AltLeft",    "AltRight",
    "MetaLeft",  "MetaRight",  "CapsLock",    "NumLock",      "ScrollLock", "AltGraph"};

// The places of the keys that type, by KeyboardEvent.code, besides letters and digits.
struct PlacedKey {
  std::string_view code;
  KeyPosition position;
};
constexpr std::array<PlacedKey, 17> kPlacedKeys{{{"Space", KeyPosition::Space},
                                                 {"Minus", KeyPosition::Minus},
                                                 {"Equal", KeyPosition::Equals},
                                                 {"BracketLeft", KeyPosition::LeftBracket},
                                                 {"BracketRight", KeyPosition::RightBracket},
                                                 {"Backslash", KeyPosition::Backslash},
                                                 {"Semicolon", KeyPosition::Semicolon},
                                                 {"Quote", KeyPosition::Apostrophe},
                                                 {"Backquote", KeyPosition::Grave},
                                                 {"Comma", KeyPosition::Comma},
                                                 {"Period", KeyPosition::Period},
                                                 {"Slash", KeyPosition::Slash},
                                                 {"NumpadDecimal", KeyPosition::KeypadPeriod},
                                                 {"NumpadAdd", KeyPosition::KeypadPlus},
                                                 {"NumpadSubtract", KeyPosition::KeypadMinus},
                                                 {"NumpadMultiply", KeyPosition::KeypadMultiply},
                                                 {"NumpadDivide", KeyPosition::KeypadDivide}}};

// The digit or letter of code after prefix ("Digit7" -> '7'), or nothing.
std::optional<char> suffixCharacter(std::string_view code, std::string_view prefix, char first, char last) {
  // The length is checked first, so back() never meets an empty text, and longer names fall
  // through: "NumpadAdd" has 9 characters, not the 7 of "Numpad7", and is left to kPlacedKeys.
  if (code.size() != prefix.size() + 1 || !code.starts_with(prefix)) return std::nullopt;
  const char c = code.back();
  if (c < first || c > last) return std::nullopt;
  return c;
}

// Counts on KeyPosition listing A to Z, and both runs of 0 to 9, in unbroken ascending order: 'C'
// is 2 past 'A', so it gives the position two after KeyPosition::A.
KeyPosition after(KeyPosition first, char c, char firstCharacter) {
  return static_cast<KeyPosition>(static_cast<int>(first) + (c - firstCharacter));
}

// Where the key of a KeyboardEvent.code sits, for the keys that type.
KeyPosition positionOf(std::string_view code) {
  if (const std::optional<char> letter = suffixCharacter(code, "Key", 'A', 'Z')) {
    return after(KeyPosition::A, *letter, 'A');
  }
  if (const std::optional<char> digit = suffixCharacter(code, "Digit", '0', '9')) {
    return after(KeyPosition::Digit0, *digit, '0');
  }
  if (const std::optional<char> digit = suffixCharacter(code, "Numpad", '0', '9')) {
    return after(KeyPosition::Keypad0, *digit, '0');
  }
  for (const PlacedKey& key : kPlacedKeys) {
    if (key.code == code) return key.position;
  }
  return KeyPosition::None;
}

}  // namespace

KeyPress keyPressOf(std::string_view code, unsigned modifiers, bool repeat) {
  KeyPress press;
  for (const NamedKey& named : kNamedKeys) {
    if (named.code == code) press.key = named.key;
  }
  const bool alt = (modifiers & kAltBit) != 0;
  const bool altGraph = (modifiers & kAltGraphBit) != 0;
  // AltGr takes the place of Alt when both bits are set: 4 + 32 = 36 gives altGraph without alt.
  press.modifiers = {(modifiers & kShiftBit) != 0, alt && !altGraph, altGraph};
  press.repeat = repeat;
  for (std::string_view modifier : kModifierKeys) press.modifierKey = press.modifierKey || modifier == code;
  press.position = positionOf(code);
  press.capsLock = (modifiers & kCapsLockBit) != 0;
  press.control = (modifiers & kControlBit) != 0;
  return press;
}

std::optional<char> physicalCharacter(std::string_view code, bool shift, bool capsLock) {
  return usLayoutCharacter(positionOf(code), shift, capsLock);
}

PageKeyAction pageKeyAction(std::string_view code, unsigned modifiers, bool repeat) {
  // Other modifiers held along make no difference: Ctrl with Shift is 3, and 3 & 10 is 2, so the
  // empty action, with taken false, leaves the key to the browser.
  if ((modifiers & (kControlBit | kMetaBit)) != 0) return {};
  const KeyPress press = keyPressOf(code, modifiers, repeat);
  if (press.key == Key::Tab || press.key == Key::F12) return {};
  const KeyAction action = keyDownAction(press);
  // A held key of the window's does nothing more, and stays the page's all the same.
  KeyPress firstPress = press;
  firstPress.repeat = false;
  // Only the command is read from this second asking; action stays what the real press, repeat and
  // all, gave.
  const bool windowKey = keyDownAction(firstPress).command != WindowCommand::None;
  return {action, windowKey || action.gameKey.has_value()};
}

}  // namespace chidon::platform::web
