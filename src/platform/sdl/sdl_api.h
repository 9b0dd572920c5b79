#pragma once
// SDL, loaded when a window opens instead of linked with the program: a headless run, the picture command
// and the tools never load SDL, nor the display and sound libraries it brings (X11, Wayland, PulseAudio,
// ALSA...). Each function the window uses is taken from the library by its name, with the type of its
// own declaration in SDL's headers, and called as sdl().SDL_Name(...).

#include <SDL.h>

#include "runtime/result.h"

// SDL's own type (SDL_syswm.h), declared here at the top level: named first inside the record below, it
// would be taken for a type of this namespace.
struct SDL_SysWMinfo;

namespace chidon::platform::sdl {

// The SDL functions the window calls.
#define CHIDON_SDL_FUNCTIONS(FUNCTION)   \
  FUNCTION(SDL_GetVersion)               \
  FUNCTION(SDL_GetError)                 \
  FUNCTION(SDL_SetHint)                  \
  FUNCTION(SDL_InitSubSystem)            \
  FUNCTION(SDL_QuitSubSystem)            \
  FUNCTION(SDL_Quit)                     \
  FUNCTION(SDL_GetDisplayUsableBounds)   \
  FUNCTION(SDL_GetDisplayBounds)         \
  FUNCTION(SDL_GetDesktopDisplayMode)    \
  FUNCTION(SDL_CreateWindow)             \
  FUNCTION(SDL_DestroyWindow)            \
  FUNCTION(SDL_SetWindowMinimumSize)     \
  FUNCTION(SDL_GetWindowDisplayIndex)    \
  FUNCTION(SDL_GetWindowFlags)           \
  FUNCTION(SDL_SetWindowFullscreen)      \
  FUNCTION(SDL_SetWindowBordered)        \
  FUNCTION(SDL_GetWindowPosition)        \
  FUNCTION(SDL_SetWindowPosition)        \
  FUNCTION(SDL_GetWindowSize)            \
  FUNCTION(SDL_SetWindowSize)            \
  FUNCTION(SDL_SetWindowTitle)           \
  FUNCTION(SDL_GetWindowSurface)         \
  FUNCTION(SDL_UpdateWindowSurfaceRects) \
  FUNCTION(SDL_LockSurface)              \
  FUNCTION(SDL_UnlockSurface)            \
  FUNCTION(SDL_MapRGB)                   \
  FUNCTION(SDL_ConvertPixels)            \
  FUNCTION(SDL_ShowCursor)               \
  FUNCTION(SDL_StartTextInput)           \
  FUNCTION(SDL_GetModState)              \
  FUNCTION(SDL_PeepEvents)               \
  FUNCTION(SDL_Delay)                    \
  FUNCTION(SDL_WaitEventTimeout)         \
  FUNCTION(SDL_PumpEvents)               \
  FUNCTION(SDL_PushEvent)                \
  FUNCTION(SDL_FlushEvents)              \
  FUNCTION(SDL_EventState)               \
  FUNCTION(SDL_GetPerformanceCounter)    \
  FUNCTION(SDL_GetPerformanceFrequency)  \
  FUNCTION(SDL_OpenAudioDevice)          \
  FUNCTION(SDL_PauseAudioDevice)         \
  FUNCTION(SDL_CloseAudioDevice)

struct SdlApi {
// NOLINTNEXTLINE(bugprone-macro-parentheses): the argument is the name of the member declared
#define CHIDON_SDL_POINTER(name) decltype(&::name) name = nullptr;
  CHIDON_SDL_FUNCTIONS(CHIDON_SDL_POINTER)
#undef CHIDON_SDL_POINTER
  // Declared in SDL_syswm.h, which brings in the display system's headers and their macros; only
  // x11_window.cpp includes it.
  SDL_bool (*SDL_GetWindowWMInfo)(SDL_Window* window, ::SDL_SysWMinfo* info) = nullptr;
};

// SDL 2 from the system's libSDL2-2.0.so.0, loaded on first use and kept until the program ends (SDL's
// threads and exit handlers live in it). The failure says in one line what is missing.
runtime::Result<const SdlApi*> loadSdl();

// The library loadSdl loaded; call only after it succeeded.
const SdlApi& sdl();

}  // namespace chidon::platform::sdl
