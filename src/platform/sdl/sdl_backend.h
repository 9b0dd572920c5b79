#pragma once
// The window, the sound device, the keyboard and real time, through SDL2. platform/sdl is the only code
// that includes SDL; this header does not, so the executable's entry can hand open() to the application.

#include <memory>

#include "platform/common/window.h"
#include "runtime/backend.h"
#include "runtime/result.h"

namespace chidon::platform::sdl {

// Opens the window and the sound device. Without a display: one line that says so and points to
// --headless. Without a sound device the game plays silently after one warning. The backend keeps an
// error report showing until it is dismissed (runtime::Backend::showUntilDismissed).
runtime::Result<std::unique_ptr<runtime::Backend>> open(const WindowOptions& options);

}  // namespace chidon::platform::sdl
