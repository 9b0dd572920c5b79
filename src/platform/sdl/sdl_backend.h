#pragma once
// The window, the sound device, the keyboard and real time, through SDL2. The only code that includes SDL.

#include <memory>
#include <string>

#include "runtime/backend.h"

namespace platform::sdl {

// The largest window multiple --scale takes.
inline constexpr int kLargestScale = 16;

struct Options {
  bool fullscreen = false;
  int scale = 0;  // initial window size: scale x (320 x 240); 0 picks one that fits the desktop
  bool mute = false;
  bool integerScale = false;  // whole multiples only, for square-pixel purists
};

// Opens the window and the sound device. Without a display: nullptr, and whyNot says so in one line that
// points to --headless. Without a sound device the game plays silently after one warning.
std::unique_ptr<runtime::Backend> open(const Options& options, std::string& whyNot);

// After an error report: keeps the window showing it until a key or the window is closed.
void showUntilDismissed(runtime::Backend& backend);

}  // namespace platform::sdl
