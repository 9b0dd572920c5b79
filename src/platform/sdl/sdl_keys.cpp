#include "platform/sdl/sdl_keys.h"

namespace platform::sdl {
namespace {

Key keyOf(SDL_Keycode keycode) {
  switch (keycode) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_F8:
      return Key::F8;
    case SDLK_F9:
      return Key::F9;
    case SDLK_F10:
      return Key::F10;
    case SDLK_F11:
      return Key::F11;
    case SDLK_F12:
      return Key::F12;
    default:
      return Key::Other;
  }
}

bool isModifierKey(SDL_Scancode scancode) {
  return (scancode >= SDL_SCANCODE_LCTRL && scancode <= SDL_SCANCODE_MODE) ||
         scancode == SDL_SCANCODE_CAPSLOCK || scancode == SDL_SCANCODE_NUMLOCKCLEAR ||
         scancode == SDL_SCANCODE_SCROLLLOCK;
}

}  // namespace

KeyModifiers modifiersOf(std::uint16_t modifiers) {
  return {(modifiers & KMOD_SHIFT) != 0, (modifiers & KMOD_LALT) != 0, (modifiers & KMOD_RALT) != 0};
}

KeyPress keyPressOf(const SDL_Keysym& keysym, bool repeat) {
  return {keyOf(keysym.sym), modifiersOf(keysym.mod), repeat, isModifierKey(keysym.scancode)};
}

}  // namespace platform::sdl
