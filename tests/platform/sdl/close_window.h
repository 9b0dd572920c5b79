#pragma once
// Closing a window the way a window manager does for the close button: WM_DELETE_WINDOW. Kept apart
// because Xlib's macros (None, Bool, Status) clash with other headers.

#include <string>

namespace window_tests {

// Asks the window on the X display to close. On failure returns false with the reason in error.
bool askWindowToClose(const std::string& display, unsigned long window, std::string& error);

}  // namespace window_tests
