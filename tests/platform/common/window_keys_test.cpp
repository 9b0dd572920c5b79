// Which key does what: the game's keys, the window's own, what a key types by its place, and the game's
// keys in text input.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/common/text_input.h"
#include "platform/common/window_keys.h"

namespace chidon::platform {
namespace {

// The three flags are Shift, left Alt and right Alt. The Alts are kept apart because text input
// treats them differently: left Alt drops the text, right Alt lets it through.
constexpr KeyModifiers kNone{};
constexpr KeyModifiers kShift{true, false, false};
constexpr KeyModifiers kLeftAlt{false, true, false};
constexpr KeyModifiers kRightAlt{false, false, true};

// A new key press. The last two flags say that the key is repeating because it is held, and that
// it is a modifier on its own; place, Caps Lock and Ctrl keep their defaults.
KeyPress press(Key key, KeyModifiers modifiers = kNone) {
  return {key, modifiers, false, false};
}

// The same key as a repeat, which is how a key that stays down is told from a new press.
KeyPress held(Key key, KeyModifiers modifiers = kNone) {
  return {key, modifiers, true, false};
}

// Repeats reach the game's keys and the volume, where going on is useful. Toggles and screenshots
// act on the first press only, since a held F11 or F12 would otherwise fire again and again.
TEST(WindowKeys, KeyPressesGoToTheGameOrTheWindow) {
  struct Case {
    const char* rule;
    KeyPress press;
    KeyAction expected;
  };
  // An action carries either a key for the game or a command for the window. These two helpers
  // fill one side and leave the other empty; a row that expects {} wants neither.
  constexpr auto game = [](std::uint8_t key) { return KeyAction{WindowCommand::None, key}; };
  constexpr auto window = [](WindowCommand command) { return KeyAction{command, {}}; };
  const Case cases[] = {
      {"Enter (keypad Enter too)", press(Key::Enter), game(13)},
      {"Shift does not change Enter", press(Key::Enter, kShift), game(13)},
      {"Backspace", press(Key::Backspace), game(8)},
      {"Esc", press(Key::Escape), game(27)},
      {"Tab", press(Key::Tab), game(9)},
      {"a held key repeats for the game", held(Key::Backspace), game(8)},
      {"other keys give nothing: keys without a place that types are not the game's", press(Key::Other), {}},
      {"F10 toggles the sound", press(Key::F10), window(WindowCommand::ToggleMute)},
      {"F8 lowers the sound", press(Key::F8), window(WindowCommand::VolumeDown)},
      {"F9 raises it, also while held", held(Key::F9), window(WindowCommand::VolumeUp)},
      {"F11 toggles fullscreen", press(Key::F11), window(WindowCommand::ToggleFullscreen)},
      {"Alt+Enter toggles fullscreen and is no Enter", press(Key::Enter, kLeftAlt),
       window(WindowCommand::ToggleFullscreen)},
      {"right Alt with Enter as well", press(Key::Enter, kRightAlt), window(WindowCommand::ToggleFullscreen)},
      {"F12 saves a screenshot", press(Key::F12), window(WindowCommand::Screenshot)},
      {"a held F12 saves one screenshot, not a stream", held(Key::F12), {}},
      {"a held Alt+Enter does not flicker", held(Key::Enter, kLeftAlt), {}},
      {"other Alt combinations belong to the window", press(Key::Escape, kLeftAlt), {}},
  };
  for (const Case& c : cases) EXPECT_EQ(keyDownAction(c.press), c.expected) << c.rule;
}

// Builds a press known by its place on the keyboard, for the keys that type characters.
KeyPress at(KeyPosition position, KeyModifiers modifiers = kNone, bool capsLock = false,
            bool control = false) {
  // Key::Other has no meaning of its own, so what comes out depends on the place and the modifiers
  // alone.
  KeyPress press{Key::Other, modifiers, false, false};
  press.position = position;
  press.capsLock = capsLock;
  press.control = control;
  return press;
}

// The character follows from the key's place, whatever layout the user has set. Shift and Caps
// Lock cancel each other on letters, so M with both is 'm'; on a digit only Shift counts, and on
// the keypad's 7 not even Shift.
TEST(WindowKeys, AKeyTypesTheCharacterOfItsPlaceOnTheUsLayout) {
  struct Case {
    const char* rule;
    KeyPress press;
    std::optional<std::uint8_t> expected;
  };
  const Case cases[] = {
      {"a letter, small", at(KeyPosition::A), 'a'},
      {"the last letter", at(KeyPosition::Z), 'z'},
      {"Shift makes a capital", at(KeyPosition::Q, kShift), 'Q'},
      {"so does Caps Lock", at(KeyPosition::M, kNone, true), 'M'},
      {"Shift with Caps Lock gives a small letter again", at(KeyPosition::M, kShift, true), 'm'},
      {"the key a Hebrew layout puts tav on gives the game's key for tav", at(KeyPosition::Comma), ','},
      {"and final tsadi", at(KeyPosition::Period), '.'},
      {"and final pe", at(KeyPosition::Semicolon), ';'},
      {"a digit", at(KeyPosition::Digit0), '0'},
      {"another", at(KeyPosition::Digit9), '9'},
      {"Shift on a digit gives the US symbol above it", at(KeyPosition::Digit1, kShift), '!'},
      {"Caps Lock leaves digits alone", at(KeyPosition::Digit5, kNone, true), '5'},
      {"space", at(KeyPosition::Space), ' '},
      {"hyphen", at(KeyPosition::Minus), '-'},
      {"the last key of the main block", at(KeyPosition::Slash), '/'},
      {"and with Shift", at(KeyPosition::Slash, kShift), '?'},
      {"the apostrophe's key with Shift", at(KeyPosition::Apostrophe, kShift), '"'},
      {"keypad digits are digits, Shift or not", at(KeyPosition::Keypad7, kShift), '7'},
      {"the keypad's last key", at(KeyPosition::KeypadDivide), '/'},
      {"nothing with Ctrl held", at(KeyPosition::C, kNone, false, true), std::nullopt},
      {"nothing with left Alt: the window's shortcuts", at(KeyPosition::F, kLeftAlt), std::nullopt},
      {"nothing with right Alt either", at(KeyPosition::F, kRightAlt), std::nullopt},
      {"a key without a place gives nothing", at(KeyPosition::None), std::nullopt},
  };
  for (const Case& c : cases) {
    // Comparing the whole action also makes sure that a typing key starts no window command.
    EXPECT_EQ(keyDownAction(c.press), (KeyAction{WindowCommand::None, c.expected})) << c.rule;
  }
  EXPECT_EQ(usLayoutCharacter(KeyPosition::None, false, false), std::nullopt);
  // The cast makes a place beyond the last named one, which has to be answered with nothing, as
  // None is.
  EXPECT_EQ(usLayoutCharacter(static_cast<KeyPosition>(200), false, false), std::nullopt)
      << "past the last place there is nothing";
}

// A report goes away only for a new press that is no modifier by itself, has no Alt with it and is
// not one of the window's own keys. Shift does not matter.
TEST(WindowKeys, OnlyAPlainNewKeyTakesAnErrorReportAway) {
  struct Case {
    const char* rule;
    KeyPress press;
    bool dismisses;
  };
  const Case cases[] = {
      {"a letter", press(Key::Other), true},
      {"a key of the game", press(Key::Escape), true},
      {"Shift held with it", press(Key::Other, kShift), true},
      {"the window's own keys do their work instead", press(Key::F12), false},
      {"a held F12 neither saves nor dismisses", held(Key::F12), false},
      {"a held key was pressed before the report", held(Key::Other), false},
      {"a modifier on its own", {Key::Other, kNone, false, true}, false},
      {"anything with Alt belongs to the window", press(Key::Other, kLeftAlt), false},
      {"right Alt too", press(Key::Other, kRightAlt), false},
  };
  for (const Case& c : cases) EXPECT_EQ(dismissesReport(c.press), c.dismisses) << c.rule;
}

// The text comes in as UTF-8 and goes out as one byte per key, in the order typed. Whatever the
// game has no key for is left out without disturbing its neighbours, so an empty list means that
// all of it was dropped.
TEST(WindowKeys, TextInputGivesPrintableAsciiAndHebrewLetters) {
  using Bytes = std::vector<std::uint8_t>;
  struct Case {
    const char* rule;
    std::string text;
    KeyModifiers modifiers;
    Bytes expected;
  };
  // A Hebrew letter's byte is its distance from alef (U+05D0) added to 0x80: shin is U+05E9, 0x19
  // further on, so 0x99. After a lead byte without its continuation only the lead is dropped, so
  // the q that follows still counts. The literal with the b is split in two because a hex escape
  // would otherwise take the b as one more digit.
  const Case cases[] = {
      {"a letter as it is", "a", kNone, {0x61}},
      {"Shift's capital as it is", "A", kShift, {0x41}},
      {"the ends of printable ASCII", " ~", kNone, {0x20, 0x7E}},
      {"control characters and DEL are dropped", "\t\r\x7F", kNone, {}},
      // shin lamed vav final-mem, as typed (logical order): each letter its own byte, in typing order
      {"a Hebrew word", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", kNone, {0x99, 0x8C, 0x85, 0x8D}},
      {"alef and tav, the ends of the alphabet", "\xD7\x90\xD7\xAA", kNone, {0x80, 0x9A}},
      {"final kaf stands between yod and kaf", "\xD7\x9A", kNone, {0x8A}},
      {"Hebrew points and marks are dropped (U+05C1, U+05EF)", "\xD7\x81\xD7\xAF", kNone, {}},
      {"other letters are dropped", "\xC3\xA9", kNone, {}},
      {"three- and four-byte characters are dropped whole",
       "\xE2\x82\xAC"
       "b\xF0\x9F\x98\x80",
       kNone,
       {0x62}},
      {"a stray continuation byte is skipped", "\x80z", kNone, {0x7A}},
      {"a cut-off sequence at the end is dropped", "a\xD7", kNone, {0x61}},
      {"a lead byte without its continuation does not swallow the next key", "\xD7q", kNone, {0x71}},
      {"text typed with left Alt belongs to the window", "x", kLeftAlt, {}},
      {"right Alt is AltGr, which types characters", "@", kRightAlt, {0x40}},
  };
  for (const Case& c : cases) EXPECT_EQ(textInputKeys(c.text, c.modifiers), c.expected) << c.rule;
}

}  // namespace
}  // namespace chidon::platform
