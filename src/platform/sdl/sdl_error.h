#pragma once
// SDL's own account of its last failure, for the one-line messages of the window and the sound.

#include <SDL_error.h>

#include <string>

namespace platform::sdl {

inline std::string sdlError() {
  const char* text = SDL_GetError();
  return (text != nullptr && *text != '\0') ? std::string(text) : std::string("unknown error");
}

}  // namespace platform::sdl
