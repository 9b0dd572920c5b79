#pragma once
// What the program knows of its window without knowing the backend that draws it: the options of a
// window run, and how a window is opened. Each executable hands the application the opener of the window
// backend it was linked with, so the application itself links no window library.

#include <functional>
#include <memory>

#include "runtime/backend.h"
#include "runtime/result.h"

namespace chidon::platform {

// The window's size in points is a whole multiple of this unit: the screen at 4:3.
inline constexpr int kWindowUnitWidth = 320;
inline constexpr int kWindowUnitHeight = 240;
// The largest multiple --scale takes.
inline constexpr int kLargestScale = 16;

struct WindowOptions {
  bool fullscreen = false;
  int scale = 0;  // initial window size: scale x (320 x 240); 0 picks one that fits the desktop
  bool mute = false;
  bool integerScale = false;  // whole multiples only, for square-pixel purists
  bool operator==(const WindowOptions&) const = default;
};

// Opens the window, its sound and its keyboard as the backend of a run, or says in one line (beginning
// "chidon: ") why there is none.
using WindowOpener =
    std::function<runtime::Result<std::unique_ptr<runtime::Backend>>(const WindowOptions& options)>;

}  // namespace chidon::platform
