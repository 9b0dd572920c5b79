#include "platform/web/browser_keys.h"

#include <array>

namespace platform::web {
namespace {

struct NamedKey {
  std::string_view code;
  Key key;
};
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

constexpr std::array<std::string_view, 12> kModifierKeys{
    "ShiftLeft", "ShiftRight", "ControlLeft", "ControlRight", "AltLeft",    "AltRight",
    "MetaLeft",  "MetaRight",  "CapsLock",    "NumLock",      "ScrollLock", "AltGraph"};

// The keys with a character besides letters and digits: the character alone and with Shift.
struct CharacterKey {
  std::string_view code;
  char plain;
  char shifted;
};
constexpr std::array<CharacterKey, 17> kCharacterKeys{{{"Space", ' ', ' '},
                                                       {"Minus", '-', '_'},
                                                       {"Equal", '=', '+'},
                                                       {"BracketLeft", '[', '{'},
                                                       {"BracketRight", ']', '}'},
                                                       {"Backslash", '\\', '|'},
                                                       {"Semicolon", ';', ':'},
                                                       {"Quote", '\'', '"'},
                                                       {"Backquote", '`', '~'},
                                                       {"Comma", ',', '<'},
                                                       {"Period", '.', '>'},
                                                       {"Slash", '/', '?'},
                                                       {"NumpadDecimal", '.', '.'},
                                                       {"NumpadAdd", '+', '+'},
                                                       {"NumpadSubtract", '-', '-'},
                                                       {"NumpadMultiply", '*', '*'},
                                                       {"NumpadDivide", '/', '/'}}};

constexpr std::string_view kShiftedDigits = ")!@#$%^&*(";

// The digit or letter of code after prefix ("Digit7" -> '7'), or nothing.
std::optional<char> suffixCharacter(std::string_view code, std::string_view prefix, char first, char last) {
  if (code.size() != prefix.size() + 1 || !code.starts_with(prefix)) return std::nullopt;
  const char c = code.back();
  if (c < first || c > last) return std::nullopt;
  return c;
}

}  // namespace

KeyPress keyPressOf(std::string_view code, unsigned modifiers, bool repeat) {
  KeyPress press;
  for (const NamedKey& named : kNamedKeys) {
    if (named.code == code) press.key = named.key;
  }
  const bool alt = (modifiers & kAltBit) != 0;
  const bool altGraph = (modifiers & kAltGraphBit) != 0;
  press.modifiers = {(modifiers & kShiftBit) != 0, alt && !altGraph, altGraph};
  press.repeat = repeat;
  for (std::string_view modifier : kModifierKeys) press.modifierKey = press.modifierKey || modifier == code;
  return press;
}

std::optional<char> physicalCharacter(std::string_view code, bool shift, bool capsLock) {
  if (const std::optional<char> letter = suffixCharacter(code, "Key", 'A', 'Z')) {
    return shift != capsLock ? *letter : static_cast<char>(*letter - 'A' + 'a');
  }
  if (const std::optional<char> digit = suffixCharacter(code, "Digit", '0', '9')) {
    return shift ? kShiftedDigits[static_cast<std::size_t>(*digit - '0')] : *digit;
  }
  if (const std::optional<char> digit = suffixCharacter(code, "Numpad", '0', '9')) return digit;
  for (const CharacterKey& key : kCharacterKeys) {
    if (key.code == code) return shift ? key.shifted : key.plain;
  }
  return std::nullopt;
}

PageKeyAction pageKeyAction(std::string_view code, unsigned modifiers, bool repeat) {
  if ((modifiers & (kControlBit | kMetaBit)) != 0) return {};
  const KeyPress press = keyPressOf(code, modifiers, repeat);
  if (press.key == Key::Tab || press.key == Key::F12) return {};
  KeyAction action = keyDownAction(press);
  if (action.command == WindowCommand::None && !action.gameKey && !press.modifiers.alt()) {
    if (const std::optional<char> c =
            physicalCharacter(code, press.modifiers.shift, (modifiers & kCapsLockBit) != 0)) {
      action.gameKey = static_cast<std::uint8_t>(*c);
    }
  }
  // A held key of the window's does nothing more, and stays the page's all the same.
  KeyPress firstPress = press;
  firstPress.repeat = false;
  const bool windowKey = keyDownAction(firstPress).command != WindowCommand::None;
  return {action, windowKey || action.gameKey.has_value()};
}

}  // namespace platform::web
