// SDL's key presses as the window's rules know them: a key by its meaning on the player's layout, a
// modifier and a key that types a character by its place on the keyboard.

#include "platform/sdl/sdl_keys.h"

#include <gtest/gtest.h>

namespace chidon::platform::sdl {
namespace {

// The expectation for a press made with no Shift or Alt held; Ctrl and the locks would leave it
// just as empty.
constexpr KeyModifiers kNone{};

// Scancode and keycode are separate arguments so that a row can pair a physical key with a meaning
// from another layout, such as SDL_SCANCODE_T with 0x5D0. The closing 0 fills the unused member of
// SDL_Keysym.
SDL_Keysym keysym(SDL_Scancode scancode, SDL_Keycode key, std::uint16_t modifiers = KMOD_NONE) {
  return SDL_Keysym{scancode, key, modifiers, 0};
}

// Builds the press expected of a key known only by its place: Key::Other, not a repeat and not
// itself a modifier. KeyPosition::None serves for keys that have no place either.
KeyPress placed(KeyPosition position, std::uint16_t modifiers = KMOD_NONE) {
  // The modifiers come from modifiersOf itself, so a row built here shows only that keyPressOf
  // agrees with that function. The literal values in the last test are what pin the mapping.
  KeyPress press{Key::Other, modifiersOf(modifiers), false, false};
  press.position = position;
  // Caps Lock and Ctrl travel as flags of their own because modifiersOf ignores them: KMOD_CAPS |
  // KMOD_LCTRL sets both flags and still gives empty modifiers.
  press.capsLock = (modifiers & KMOD_CAPS) != 0;
  // KMOD_CTRL covers the bits of both Ctrl keys, so either side alone sets the flag.
  press.control = (modifiers & KMOD_CTRL) != 0;
  return press;
}

// Checks two independent answers about one press. The keycode picks the Key, while the scancode
// tells whether the pressed key is itself a modifier or lock, so Escape mapped onto Caps Lock must
// come out as Key::Escape with the last flag true.
TEST(SdlKeys, KeysAreTakenByTheirMeaning) {
  struct Case {
    const char* rule;
    SDL_Keysym keysym;
    bool repeat;
    // Braced values read in order: the key, the modifiers held, whether it is a repeat, and
    // whether the key itself is a modifier or lock.
    KeyPress expected;
  };
  // The modifier rows sit on the edges of SDL's scancode run, which starts at left Ctrl and ends
  // at Mode; keypad hexadecimal lies just before it and must not count. The locks have scancodes
  // outside that run, so they need rows of their own.
  const Case cases[] = {
      {"Enter", keysym(SDL_SCANCODE_RETURN, SDLK_RETURN), false, {Key::Enter, kNone, false, false}},
      {"keypad Enter is Enter too",
       keysym(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER),
       false,
       {Key::Enter, kNone, false, false}},
      {"Backspace",
       keysym(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE),
       false,
       {Key::Backspace, kNone, false, false}},
      {"Esc", keysym(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), false, {Key::Escape, kNone, false, false}},
      {"Tab", keysym(SDL_SCANCODE_TAB, SDLK_TAB), false, {Key::Tab, kNone, false, false}},
      {"F8", keysym(SDL_SCANCODE_F8, SDLK_F8), false, {Key::F8, kNone, false, false}},
      {"F9, held", keysym(SDL_SCANCODE_F9, SDLK_F9), true, {Key::F9, kNone, true, false}},
      {"F10", keysym(SDL_SCANCODE_F10, SDLK_F10), false, {Key::F10, kNone, false, false}},
      {"F11", keysym(SDL_SCANCODE_F11, SDLK_F11), false, {Key::F11, kNone, false, false}},
      {"F12", keysym(SDL_SCANCODE_F12, SDLK_F12), false, {Key::F12, kNone, false, false}},
      {"a letter is no key of the window's rules but a place that types", keysym(SDL_SCANCODE_A, SDLK_a),
       false, placed(KeyPosition::A)},
      {"space is a place too", keysym(SDL_SCANCODE_SPACE, SDLK_SPACE), false, placed(KeyPosition::Space)},
      {"keys without a character are not the game's",
       keysym(SDL_SCANCODE_F1, SDLK_F1),
       false,
       {Key::Other, kNone, false, false}},
      {"arrows neither", keysym(SDL_SCANCODE_LEFT, SDLK_LEFT), false, {Key::Other, kNone, false, false}},
      {"the layout decides the meaning: Escape on the Caps Lock key is Escape",
       keysym(SDL_SCANCODE_CAPSLOCK, SDLK_ESCAPE),
       false,
       {Key::Escape, kNone, false, true}},
      {"the place decides the modifier: Ctrl",
       keysym(SDL_SCANCODE_LCTRL, SDLK_LCTRL),
       false,
       {Key::Other, kNone, false, true}},
      {"right Shift", keysym(SDL_SCANCODE_RSHIFT, SDLK_RSHIFT), false, {Key::Other, kNone, false, true}},
      {"Mode, the last of the modifiers",
       keysym(SDL_SCANCODE_MODE, SDLK_MODE),
       false,
       {Key::Other, kNone, false, true}},
      {"Num Lock",
       keysym(SDL_SCANCODE_NUMLOCKCLEAR, SDLK_NUMLOCKCLEAR),
       false,
       {Key::Other, kNone, false, true}},
      {"Scroll Lock",
       keysym(SDL_SCANCODE_SCROLLLOCK, SDLK_SCROLLLOCK),
       false,
       {Key::Other, kNone, false, true}},
      {"the key before the modifiers is none",
       keysym(SDL_SCANCODE_KP_HEXADECIMAL, SDLK_KP_HEXADECIMAL),
       false,
       {Key::Other, kNone, false, false}},
  };
  // EXPECT_EQ lets the loop go on after a mismatch, and the rule text names the row that failed.
  for (const Case& c : cases) EXPECT_EQ(keyPressOf(c.keysym, c.repeat), c.expected) << c.rule;
}

// Here the keycode must not matter: SDLK_a on the Q key still gives KeyPosition::Q, and a Hebrew
// keycode on the T key gives KeyPosition::T.
TEST(SdlKeys, KeysThatTypeAreTakenByTheirPlaceWhateverTheLayout) {
  struct Case {
    const char* rule;
    SDL_Keysym keysym;
    KeyPress expected;
  };
  // Rows take the ends of each run of scancodes, where an offset that is wrong by one would show.
  // SDL places 0 after 9 both in the digit row and on the keypad, so arithmetic that starts from 0
  // would shift each digit.
  const Case cases[] = {
      {"the first letter's place", keysym(SDL_SCANCODE_A, SDLK_a), placed(KeyPosition::A)},
      {"the last letter's place", keysym(SDL_SCANCODE_Z, SDLK_z), placed(KeyPosition::Z)},
      {"a Hebrew layout's alef is the T key (its keycode is no Latin letter)", keysym(SDL_SCANCODE_T, 0x5D0),
       placed(KeyPosition::T)},
      {"an AZERTY layout's A is the Q key", keysym(SDL_SCANCODE_Q, SDLK_a), placed(KeyPosition::Q)},
      {"SDL counts the digits from 1: the first", keysym(SDL_SCANCODE_1, SDLK_1),
       placed(KeyPosition::Digit1)},
      {"9", keysym(SDL_SCANCODE_9, SDLK_9), placed(KeyPosition::Digit9)},
      {"and 0 comes after 9", keysym(SDL_SCANCODE_0, SDLK_0), placed(KeyPosition::Digit0)},
      {"the comma's place, tav on a Hebrew layout", keysym(SDL_SCANCODE_COMMA, 0x5EA),
       placed(KeyPosition::Comma)},
      {"the minus key", keysym(SDL_SCANCODE_MINUS, SDLK_MINUS), placed(KeyPosition::Minus)},
      {"the slash key, the last of the main block", keysym(SDL_SCANCODE_SLASH, SDLK_SLASH),
       placed(KeyPosition::Slash)},
      {"keypad 1", keysym(SDL_SCANCODE_KP_1, SDLK_KP_1), placed(KeyPosition::Keypad1)},
      {"keypad 9", keysym(SDL_SCANCODE_KP_9, SDLK_KP_9), placed(KeyPosition::Keypad9)},
      {"keypad 0", keysym(SDL_SCANCODE_KP_0, SDLK_KP_0), placed(KeyPosition::Keypad0)},
      {"keypad divide", keysym(SDL_SCANCODE_KP_DIVIDE, SDLK_KP_DIVIDE), placed(KeyPosition::KeypadDivide)},
      {"Caps Lock and Ctrl go with the press", keysym(SDL_SCANCODE_B, SDLK_b, KMOD_CAPS | KMOD_LCTRL),
       placed(KeyPosition::B, KMOD_CAPS | KMOD_LCTRL)},
      {"the ISO key beside left Shift has no place of the US layout: its text comes as typed",
       keysym(SDL_SCANCODE_NONUSBACKSLASH, SDLK_LESS), placed(KeyPosition::None)},
      {"a key SDL does not know", keysym(SDL_SCANCODE_UNKNOWN, 0x5D0), placed(KeyPosition::None)},
  };
  for (const Case& c : cases) EXPECT_EQ(keyPressOf(c.keysym, false), c.expected) << c.rule;
}

// Left and right Shift fold into one flag, but the two Alts stay apart, since the right one is
// AltGr on many layouts.
TEST(SdlKeys, ShiftAndEachAltAreTheModifiersThatCount) {
  struct Case {
    const char* rule;
    std::uint16_t modifiers;
    // Flags in order: Shift, left Alt, right Alt.
    KeyModifiers expected;
  };
  // Both Alts together must set two flags, {false, true, true}, so neither may hide the other. The
  // last row combines the ignored bits to show that none of them leaks into a flag.
  const Case cases[] = {
      {"none", KMOD_NONE, {}},
      {"left Shift", KMOD_LSHIFT, {true, false, false}},
      {"right Shift", KMOD_RSHIFT, {true, false, false}},
      {"left Alt", KMOD_LALT, {false, true, false}},
      {"right Alt, AltGr on many layouts", KMOD_RALT, {false, false, true}},
      {"both Alts", KMOD_LALT | KMOD_RALT, {false, true, true}},
      {"Ctrl, the locks and Mode are none of them", KMOD_CTRL | KMOD_NUM | KMOD_CAPS | KMOD_MODE, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(modifiersOf(c.modifiers), c.expected) << c.rule;
  // Return is used because its meaning does not depend on a place, so this checks the modifiers on
  // the path that yields a named key. The parentheses around the expected value keep the macro
  // from splitting it at its commas.
  EXPECT_EQ(keyPressOf(keysym(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT), false).modifiers,
            (KeyModifiers{false, true, false}))
      << "a key press carries the modifiers held with it";
}

}  // namespace
}  // namespace chidon::platform::sdl
