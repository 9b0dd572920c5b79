#pragma once
// Closing a window the way a window manager does for the close button: WM_DELETE_WINDOW. Kept apart
// because Xlib's macros (None, Bool, Status) clash with other headers.

#include <string>

#include "runtime/result.h"

namespace window_tests {

// Asks the window on the X display to close; the failure says why it could not.
runtime::Result<void> askWindowToClose(const std::string& display, unsigned long window);

}  // namespace window_tests
