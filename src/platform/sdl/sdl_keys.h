#pragma once
// SDL's keys and modifiers as the window's rules (platform/common/window_keys.h) know them.

#include <SDL_keyboard.h>

#include <cstdint>

#include "platform/common/window_keys.h"

namespace chidon::platform::sdl {

// modifiers: SDL's SDL_Keymod bits.
KeyModifiers modifiersOf(std::uint16_t modifiers);

// A key press of SDL's: the key by its meaning on the player's layout (keysym.sym); whether it is a
// modifier, and where a key that types a character sits, by its place on the keyboard (keysym.scancode).
KeyPress keyPressOf(const SDL_Keysym& keysym, bool repeat);

}  // namespace chidon::platform::sdl
