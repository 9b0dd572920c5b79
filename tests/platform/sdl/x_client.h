#pragma once
// What the window tests do on the X display as other programs would: close a window the way a window
// manager does for the close button (WM_DELETE_WINDOW), read a window's pixels, and change the keyboard's
// layout. Kept apart because Xlib's macros (None, Bool, Status) clash with other headers.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/result.h"

namespace chidon::fixtures {

// Asks the window on the X display to close; the failure says why it could not.
runtime::Result<void> askWindowToClose(const std::string& display, unsigned long window);

struct WindowImage {
  int x = 0;  // the window's place on the screen
  int y = 0;
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xRRGGBB, row after row

  std::uint32_t at(int px, int py) const { return pixels[static_cast<std::size_t>(py * width + px)]; }
};

// What the window shows now, and where it stands.
runtime::Result<WindowImage> readWindow(const std::string& display, unsigned long window);

// Makes the display's keyboard the given layout of the X keyboard configuration ("us", "il"). The display
// keeps it while a client is connected.
runtime::Result<void> useKeyboardLayout(const std::string& display, const std::string& layout);

}  // namespace chidon::fixtures
