// SDL's key presses as the window's rules know them: a key by its meaning on the player's layout, a
// modifier by its place on the keyboard.

#include "platform/sdl/sdl_keys.h"

#include <gtest/gtest.h>

namespace platform::sdl {
namespace {

constexpr KeyModifiers kNone{};

SDL_Keysym keysym(SDL_Scancode scancode, SDL_Keycode key, std::uint16_t modifiers = KMOD_NONE) {
  return SDL_Keysym{scancode, key, modifiers, 0};
}

TEST(SdlKeys, KeysAreTakenByTheirMeaning) {
  struct Case {
    const char* rule;
    SDL_Keysym keysym;
    bool repeat;
    KeyPress expected;
  };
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
      {"letters come from the text input, not from here",
       keysym(SDL_SCANCODE_A, SDLK_a),
       false,
       {Key::Other, kNone, false, false}},
      {"space comes from the text input too",
       keysym(SDL_SCANCODE_SPACE, SDLK_SPACE),
       false,
       {Key::Other, kNone, false, false}},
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
  for (const Case& c : cases) EXPECT_EQ(keyPressOf(c.keysym, c.repeat), c.expected) << c.rule;
}

TEST(SdlKeys, ShiftAndEachAltAreTheModifiersThatCount) {
  struct Case {
    const char* rule;
    std::uint16_t modifiers;
    KeyModifiers expected;
  };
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
  EXPECT_EQ(keyPressOf(keysym(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT), false).modifiers,
            (KeyModifiers{false, true, false}))
      << "a key press carries the modifiers held with it";
}

}  // namespace
}  // namespace platform::sdl
