/*
 * Each of the three operations opens its own connection to the named X display, does one job
 * through Xlib and closes the connection on return, so calls share no state. Failures to connect
 * come back as text, as do those the operations check themselves.
 */
#include "platform/sdl/x_client.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <memory>

namespace chidon::fixtures {
namespace {

struct DisplayCloser {
  void operator()(::Display* display) const { XCloseDisplay(display); }
};
using DisplayPtr = std::unique_ptr<::Display, DisplayCloser>;  // X11's, not the fixtures' record of that name

// The returned pointer owns the connection, so every later early return closes it too.
runtime::Result<DisplayPtr> connect(const std::string& display) {
  DisplayPtr x(XOpenDisplay(display.c_str()));
  if (!x) return runtime::fail("cannot connect to " + display);
  return x;
}

}  // namespace

runtime::Result<void> askWindowToClose(const std::string& display, unsigned long window) {
  runtime::Result<DisplayPtr> x = connect(display);
  if (!x) return runtime::fail(x.error());
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(x->get(), "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(x->get(), "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server delivers the event to the client that created the window,
  // whatever that client has selected.
  const bool sent = XSendEvent(x->get(), window, False, NoEventMask, &event) != 0;
  XSync(x->get(), False);
  if (!sent) return runtime::fail("the close request could not be sent");
  return {};
}

runtime::Result<WindowImage> readWindow(const std::string& display, unsigned long window) {
  runtime::Result<DisplayPtr> x = connect(display);
  if (!x) return runtime::fail(x.error());
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(x->get(), window, &attributes) == 0) return runtime::fail("no such window");
  WindowImage image;
  Window child = 0;
  // The attributes give a position relative to the parent window; translating the window's own
  // origin to the root gives its place on the screen.
  XTranslateCoordinates(x->get(), window, attributes.root, 0, 0, &image.x, &image.y, &child);
  image.width = attributes.width;
  image.height = attributes.height;
  XImage* pixels = XGetImage(x->get(), window, 0, 0, static_cast<unsigned>(attributes.width),
                             static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (pixels == nullptr) return runtime::fail("the window's pixels cannot be read");
  image.pixels.reserve(static_cast<std::size_t>(image.width * image.height));
  for (int py = 0; py < image.height; ++py) {
    for (int px = 0; px < image.width; ++px) {
      // The mask keeps the low 24 bits, and pushing row by row gives the order that at() indexes.
      image.pixels.push_back(static_cast<std::uint32_t>(XGetPixel(pixels, px, py) & 0xFFFFFF));
    }
  }
  XDestroyImage(pixels);
  return image;
}

runtime::Result<void> useKeyboardLayout(const std::string& display, const std::string& layout) {
  runtime::Result<DisplayPtr> x = connect(display);
  if (!x) return runtime::fail(x.error());
  // For "il" this gives "pc+il+inet(evdev)". The strings are named locals because the record holds
  // bare pointers into them during the call.
  std::string symbols = "pc+" + layout + "+inet(evdev)";
  std::string keycodes = "evdev+aliases(qwerty)";
  std::string types = "complete";
  std::string compat = "complete";
  XkbComponentNamesRec names{};
  names.keycodes = keycodes.data();
  names.types = types.data();
  names.compat = compat.data();
  names.symbols = symbols.data();
  // Geometry is wanted but not needed, so its absence is no failure; the final True loads the
  // result into the server.
  XkbDescPtr keyboard = XkbGetKeyboardByName(x->get(), XkbUseCoreKbd, &names, XkbGBN_AllComponentsMask,
                                             XkbGBN_AllComponentsMask & ~XkbGBN_GeometryMask, True);
  if (keyboard == nullptr) return runtime::fail("the layout " + layout + " cannot be loaded");
  XkbFreeKeyboard(keyboard, XkbAllComponentsMask, True);
  XSync(x->get(), False);
  return {};
}

}  // namespace chidon::fixtures
