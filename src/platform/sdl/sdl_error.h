#pragma once
// SDL's own account of its last failure, for the one-line messages of the window and the sound.

#include <string>

#include "platform/sdl/sdl_api.h"

namespace chidon::platform::sdl {

inline std::string sdlError() {
  const char* text = sdl().SDL_GetError();
  return (text != nullptr && *text != '\0') ? std::string(text) : std::string("unknown error");
}

}  // namespace chidon::platform::sdl
