/*
 * Translates one SDL key event into the KeyPress that the window's key rules read, keeping no
 * state between calls. keyPressOf puts it together from three parts of the keysym: the keycode
 * names the command and editing keys, the scancode gives the place and tells modifiers apart, and
 * the modifier bits become flags. A key can have a meaning, a place, both or neither, so the
 * lookups run independently and each has a value for no match.
 */
#include "platform/sdl/sdl_keys.h"

namespace chidon::platform::sdl {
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

// The place of a key that types a character; SDL's scancodes name the places of the US layout as well.
KeyPosition positionOf(SDL_Scancode scancode) {
  // Counts on the enumerators of each KeyPosition run following one another in SDL's order:
  // SDL_SCANCODE_C is 6 and SDL_SCANCODE_A is 4, so C becomes KeyPosition::A plus 2.
  const auto offset = [](SDL_Scancode code, SDL_Scancode first, KeyPosition firstPosition) {
    return static_cast<KeyPosition>(static_cast<int>(firstPosition) + (code - first));
  };
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
    return offset(scancode, SDL_SCANCODE_A, KeyPosition::A);
  // SDL counts the digits from 1 to 9 and then 0, as the keys stand.
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
    return offset(scancode, SDL_SCANCODE_1, KeyPosition::Digit1);
  if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9)
    return offset(scancode, SDL_SCANCODE_KP_1, KeyPosition::Keypad1);
  switch (scancode) {
    case SDL_SCANCODE_0:
      return KeyPosition::Digit0;
    case SDL_SCANCODE_SPACE:
      return KeyPosition::Space;
    case SDL_SCANCODE_MINUS:
      return KeyPosition::Minus;
    case SDL_SCANCODE_EQUALS:
      return KeyPosition::Equals;
    case SDL_SCANCODE_LEFTBRACKET:
      return KeyPosition::LeftBracket;
    case SDL_SCANCODE_RIGHTBRACKET:
      return KeyPosition::RightBracket;
    case SDL_SCANCODE_BACKSLASH:
      return KeyPosition::Backslash;
    case SDL_SCANCODE_SEMICOLON:
      return KeyPosition::Semicolon;
    case SDL_SCANCODE_APOSTROPHE:
      return KeyPosition::Apostrophe;
    case SDL_SCANCODE_GRAVE:
      return KeyPosition::Grave;
    case SDL_SCANCODE_COMMA:
      return KeyPosition::Comma;
    case SDL_SCANCODE_PERIOD:
      return KeyPosition::Period;
    case SDL_SCANCODE_SLASH:
      return KeyPosition::Slash;
    case SDL_SCANCODE_KP_0:
      return KeyPosition::Keypad0;
    case SDL_SCANCODE_KP_PERIOD:
      return KeyPosition::KeypadPeriod;
    case SDL_SCANCODE_KP_PLUS:
      return KeyPosition::KeypadPlus;
    case SDL_SCANCODE_KP_MINUS:
      return KeyPosition::KeypadMinus;
    case SDL_SCANCODE_KP_MULTIPLY:
      return KeyPosition::KeypadMultiply;
    case SDL_SCANCODE_KP_DIVIDE:
      return KeyPosition::KeypadDivide;
    default:
      // The backend drops the text event that follows a key with a place, so a key falls through
      // to None to have its typed text delivered instead.
      return KeyPosition::None;
  }
}

// The range takes in Ctrl, Shift, Alt and GUI on both sides; the lock keys have scancodes outside
// it and are named one by one.
bool isModifierKey(SDL_Scancode scancode) {
  return (scancode >= SDL_SCANCODE_LCTRL && scancode <= SDL_SCANCODE_MODE) ||
         scancode == SDL_SCANCODE_CAPSLOCK || scancode == SDL_SCANCODE_NUMLOCKCLEAR ||
         scancode == SDL_SCANCODE_SCROLLLOCK;
}

}  // namespace

// KMOD_SHIFT holds the bits of both Shift keys, so either one sets the first flag, while left and
// right Alt stay apart.
KeyModifiers modifiersOf(std::uint16_t modifiers) {
  return {(modifiers & KMOD_SHIFT) != 0, (modifiers & KMOD_LALT) != 0, (modifiers & KMOD_RALT) != 0};
}

KeyPress keyPressOf(const SDL_Keysym& keysym, bool repeat) {
  // These four values fill KeyPress by position, so they must follow the order of its members.
  KeyPress press{keyOf(keysym.sym), modifiersOf(keysym.mod), repeat, isModifierKey(keysym.scancode)};
  press.position = positionOf(keysym.scancode);
  // KMOD_CAPS tells that the lock is on, not that its key is held down.
  press.capsLock = (keysym.mod & KMOD_CAPS) != 0;
  press.control = (keysym.mod & KMOD_CTRL) != 0;
  return press;
}

}  // namespace chidon::platform::sdl
