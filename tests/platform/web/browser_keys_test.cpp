// The page's keys: the physical key's Latin character whatever the system's layout, the window's keys
// as in the window, and the browser's own shortcuts left to the browser.

#include "platform/web/browser_keys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace chidon::platform::web {
namespace {

constexpr unsigned kShift = kShiftBit;
constexpr unsigned kCaps = kCapsLockBit;

// One row of the key table: code, modifiers and repeat go in, the last three members are what must
// come out, and rule is the text shown when the row fails.
struct KeyCase {
  const char* rule;
  std::string code;
  unsigned modifiers;
  bool repeat;
  WindowCommand command;
  // Control codes stand here as characters too, such as 13 for Enter; nullopt means that the game
  // gets nothing.
  std::optional<char> gameKey;
  // Whether the page keeps the key from the browser. It needs its own column because a key can be
  // taken without effect: a held F10 gives neither command nor character, yet stays with the page.
  bool taken;
};

// Rows come in contrasting pairs, so a change to one rule shows beside its neighbour: a repeat
// silences F10 but not F9, Alt is taken with Enter but not with F, and Shift and Caps Lock each
// give 'F' while both together give 'f'.
TEST(PageKeys, EachKeyDoesWhatTheRuleSays) {
  const KeyCase cases[] = {
      {"a letter key gives its Latin letter", "KeyT", 0, false, WindowCommand::None, 't', true},
      {"with Shift a capital", "KeyF", kShift, false, WindowCommand::None, 'F', true},
      {"with Caps Lock a capital", "KeyF", kCaps, false, WindowCommand::None, 'F', true},
      {"Shift with Caps Lock a small letter again", "KeyF", kShift | kCaps, false, WindowCommand::None, 'f',
       true},
      {"a held letter key repeats it, as typing does", "KeyA", 0, true, WindowCommand::None, 'a', true},
      {"a digit key its digit", "Digit7", 0, false, WindowCommand::None, '7', true},
      {"Shift and a digit key the US layout's sign", "Digit1", kShift, false, WindowCommand::None, '!', true},
      {"a keypad digit its digit", "Numpad4", 0, false, WindowCommand::None, '4', true},
      {"the comma key, which is tav on the Hebrew layout, gives its comma", "Comma", 0, false,
       WindowCommand::None, ',', true},
      {"the hyphen of a name", "Minus", 0, false, WindowCommand::None, '-', true},
      {"space is the game's, so the page does not scroll", "Space", 0, false, WindowCommand::None, ' ', true},
      {"Enter is 13", "Enter", 0, false, WindowCommand::None, 13, true},
      {"keypad Enter is Enter", "NumpadEnter", 0, false, WindowCommand::None, 13, true},
      {"Backspace is 8, so the browser does not go back", "Backspace", 0, false, WindowCommand::None, 8,
       true},
      {"Esc is 27", "Escape", 0, false, WindowCommand::None, 27, true},
      {"F10 switches the sound off and on", "F10", 0, false, WindowCommand::ToggleMute, std::nullopt, true},
      {"a held F10 switches it once", "F10", 0, true, WindowCommand::None, std::nullopt, true},
      {"F8 and F9 turn the volume, also held", "F9", 0, true, WindowCommand::VolumeUp, std::nullopt, true},
      {"F11 is the page's full screen, not the browser's", "F11", 0, false, WindowCommand::ToggleFullscreen,
       std::nullopt, true},
      {"so is Alt+Enter", "Enter", kAltBit, false, WindowCommand::ToggleFullscreen, std::nullopt, true},
      {"Ctrl with a key is the browser's shortcut", "KeyR", kControlBit, false, WindowCommand::None,
       std::nullopt, false},
      {"so is Meta with a key", "KeyW", kMetaBit, false, WindowCommand::None, std::nullopt, false},
      {"Alt with a letter is the browser's menu", "KeyF", kAltBit, false, WindowCommand::None, std::nullopt,
       false},
      {"AltGr with a letter types nothing for the game", "KeyA", kAltBit | kAltGraphBit, false,
       WindowCommand::None, std::nullopt, false},
      {"Tab moves the focus out of the game", "Tab", 0, false, WindowCommand::None, std::nullopt, false},
      {"F12 opens the browser's developer tools", "F12", 0, false, WindowCommand::None, std::nullopt, false},
      {"F5 reloads the page", "F5", 0, false, WindowCommand::None, std::nullopt, false},
      {"Shift alone is no key", "ShiftLeft", kShift, false, WindowCommand::None, std::nullopt, false},
      {"an arrow key has no character", "ArrowUp", 0, false, WindowCommand::None, std::nullopt, false},
  };
  for (const KeyCase& c : cases) {
    const PageKeyAction got = pageKeyAction(c.code, c.modifiers, c.repeat);
    EXPECT_EQ(got.action.command, c.command) << c.rule;
    // The expected character is widened to the byte type of the action, 't' becoming 116. A
    // missing key is compared as nullopt and not as 0, so "no key" cannot pass for a key of value
    // zero.
    EXPECT_EQ(got.action.gameKey,
              c.gameKey ? std::optional<std::uint8_t>(static_cast<std::uint8_t>(*c.gameKey)) : std::nullopt)
        << c.rule;
    EXPECT_EQ(got.taken, c.taken) << c.rule;
  }
}

// The list of codes and the two strings run in parallel: position 1 is Digit1, '1' and '!'. A key
// added to one must be added at the same place in the other two.
TEST(PageKeys, EveryKeyWithACharacterGivesTheUsLayoutsCharacter) {
  // The whole main block, row by row, as it stands on a US keyboard: plain, then with Shift.
  const std::string codes[] = {
      "Backquote",    "Digit1",    "Digit2", "Digit3",    "Digit4", "Digit5", "Digit6", "Digit7",
      "Digit8",       "Digit9",    "Digit0", "Minus",     "Equal",  "KeyQ",   "KeyW",   "KeyE",
      "KeyR",         "KeyT",      "KeyY",   "KeyU",      "KeyI",   "KeyO",   "KeyP",   "BracketLeft",
      "BracketRight", "Backslash", "KeyA",   "KeyS",      "KeyD",   "KeyF",   "KeyG",   "KeyH",
      "KeyJ",         "KeyK",      "KeyL",   "Semicolon", "Quote",  "KeyZ",   "KeyX",   "KeyC",
      "KeyV",         "KeyB",      "KeyN",   "KeyM",      "Comma",  "Period", "Slash"};
  const std::string plain = "`1234567890-=qwertyuiop[]\\asdfghjkl;'zxcvbnm,./";
  const std::string shifted = "~!@#$%^&*()_+QWERTYUIOP{}|ASDFGHJKL:\"ZXCVBNM<>?";
  // Both sides are 47, the escaped backslash counting as one character. This has to stop the test
  // on a mismatch, since the loop below indexes the codes by the length of the string.
  ASSERT_EQ(std::size(codes), plain.size());
  for (std::size_t i = 0; i < plain.size(); ++i) {
    EXPECT_EQ(physicalCharacter(codes[i], false, false), plain[i]) << codes[i];
    EXPECT_EQ(physicalCharacter(codes[i], true, false), shifted[i]) << codes[i] << " with Shift";
  }
  // Names that only resemble real codes: a prefix with nothing after it, one character too many, a
  // small letter where a capital belongs, and a function key. A lookup that tested just the prefix
  // or took the last character would wrongly answer for some of them.
  for (const std::string code : {"Key", "KeyAA", "Digit", "Digit10", "Keya", "F1", "Numpad"}) {
    EXPECT_EQ(physicalCharacter(code, false, false), std::nullopt) << code;
  }
}

// Checks the step from a browser code to the key press that the window's rules work on, where the
// two Alt keys must stay distinct.
TEST(PageKeys, ModifierKeysAndAltAreToldApartForTheWindowsRules) {
  EXPECT_TRUE(keyPressOf("ControlLeft", kControlBit, false).modifierKey);
  EXPECT_TRUE(keyPressOf("CapsLock", kCaps, false).modifierKey);
  EXPECT_FALSE(keyPressOf("KeyA", 0, false).modifierKey);
  EXPECT_EQ(keyPressOf("KeyA", kAltBit, false).modifiers, (KeyModifiers{false, true, false})) << "left Alt";
  // AltGr arrives with both Alt bits set, and the right Alt must then win alone; reporting the
  // left one as well would make it look like the plain Alt of the line before.
  EXPECT_EQ(keyPressOf("KeyA", kAltBit | kAltGraphBit, false).modifiers, (KeyModifiers{false, false, true}))
      << "AltGr is the right Alt";
  // The whole press is compared at once, so Shift and the repeat flag must both come through with
  // the key.
  EXPECT_EQ(keyPressOf("F8", kShift, true), (KeyPress{Key::F8, {true, false, false}, true, false}));
}

}  // namespace
}  // namespace chidon::platform::web
