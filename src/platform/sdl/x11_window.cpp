#include "platform/sdl/x11_window.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <atomic>

#include "platform/sdl/sdl_api.h"

namespace chidon::platform::sdl {
namespace {

// The few Xlib calls made here, from the system's libX11, the one SDL's X11 driver uses.
struct Xlib {
  decltype(&::XSetErrorHandler) setErrorHandler = nullptr;
  decltype(&::XSetIOErrorHandler) setIOErrorHandler = nullptr;
  // Xlib 1.7 and later; without it Xlib ends the process after a broken connection.
  decltype(&::XSetIOErrorExitHandler) setIOErrorExitHandler = nullptr;
  decltype(&::XSync) sync = nullptr;
  decltype(&::XEventsQueued) eventsQueued = nullptr;
  decltype(&::XConnectionNumber) connectionNumber = nullptr;
  decltype(&::XInternAtom) internAtom = nullptr;
  decltype(&::XGetWindowProperty) getWindowProperty = nullptr;
  decltype(&::XDefaultRootWindow) defaultRootWindow = nullptr;
  decltype(&::XFree) free = nullptr;
};

const Xlib* xlib() {
  static const Xlib* const loaded = []() -> const Xlib* {
    // SDL's X11 driver needs the library too; taken here before SDL, in case SDL loads it only later.
    void* library = dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
    if (library == nullptr) return nullptr;
    static Xlib functions;
    functions.setErrorHandler =
        reinterpret_cast<decltype(functions.setErrorHandler)>(dlsym(library, "XSetErrorHandler"));
    functions.setIOErrorHandler =
        reinterpret_cast<decltype(functions.setIOErrorHandler)>(dlsym(library, "XSetIOErrorHandler"));
    functions.setIOErrorExitHandler =
        reinterpret_cast<decltype(functions.setIOErrorExitHandler)>(dlsym(library, "XSetIOErrorExitHandler"));
    functions.sync = reinterpret_cast<decltype(functions.sync)>(dlsym(library, "XSync"));
    functions.eventsQueued =
        reinterpret_cast<decltype(functions.eventsQueued)>(dlsym(library, "XEventsQueued"));
    functions.connectionNumber =
        reinterpret_cast<decltype(functions.connectionNumber)>(dlsym(library, "XConnectionNumber"));
    functions.internAtom = reinterpret_cast<decltype(functions.internAtom)>(dlsym(library, "XInternAtom"));
    functions.getWindowProperty =
        reinterpret_cast<decltype(functions.getWindowProperty)>(dlsym(library, "XGetWindowProperty"));
    functions.defaultRootWindow =
        reinterpret_cast<decltype(functions.defaultRootWindow)>(dlsym(library, "XDefaultRootWindow"));
    functions.free = reinterpret_cast<decltype(functions.free)>(dlsym(library, "XFree"));
    const bool complete = functions.setErrorHandler != nullptr && functions.setIOErrorHandler != nullptr &&
                          functions.sync != nullptr && functions.eventsQueued != nullptr &&
                          functions.connectionNumber != nullptr && functions.internAtom != nullptr &&
                          functions.getWindowProperty != nullptr && functions.defaultRootWindow != nullptr &&
                          functions.free != nullptr;
    return complete ? &functions : nullptr;
  }();
  return loaded;
}

// The error handler is one for the process, as Xlib has it.
std::atomic<unsigned long> watchedWindow{0};
std::atomic<bool> watchedGone{false};
XErrorHandler previousHandler = nullptr;

std::atomic<bool> connectionBroken{false};

// Instead of Xlib's message: the backend ends the run and says it in the program's own words. An Xlib
// too old to let the program go on ends it when this returns: the line is said here then.
int onIOError(Display*) {
  connectionBroken.store(true);
  const Xlib* x = xlib();
  if (x != nullptr && x->setIOErrorExitHandler == nullptr) {
    static constexpr char kLine[] = "chidon: the display went away (its X server closed the connection)\n";
    [[maybe_unused]] const ssize_t written = ::write(2, kLine, sizeof kLine - 1);
  }
  return 0;
}

// Instead of Xlib's exit: Xlib's calls return at once from now on, and the run ends by its usual way.
void onIOErrorExit(Display*, void*) {
  connectionBroken.store(true);
}

int onError(Display* display, XErrorEvent* error) {
  // Once the window is gone, whatever SDL still does with it fails: all of that is its end.
  const unsigned long window = watchedWindow.load();
  if (window != 0 && (watchedGone.load() || error->resourceid == window)) {
    watchedGone.store(true);
    return 0;
  }
  return previousHandler != nullptr ? previousHandler(display, error) : 0;
}

}  // namespace

void guardXErrors() {
  const Xlib* x = xlib();
  if (x == nullptr) return;
  const XErrorHandler current = x->setErrorHandler(&onError);
  if (current != &onError) previousHandler = current;
  x->setIOErrorHandler(&onIOError);
}

bool displayLost() {
  return connectionBroken.load();
}

void X11Window::watch(SDL_Window* window) {
  window_ = window;
  if (xWindow() == 0) return;
  watchedGone.store(false);
  sdl().SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

unsigned long X11Window::xWindow() {
  SDL_SysWMinfo info{};
  SDL_VERSION(&info.version);
  if (window_ == nullptr || sdl().SDL_GetWindowWMInfo(window_, &info) != SDL_TRUE ||
      info.subsystem != SDL_SYSWM_X11) {
    return 0;
  }
  // SDL may make its window anew (to draw it through the graphics card): the one to watch is the latest.
  if (display_ != info.info.x11.display) {
    const Xlib* x = xlib();
    if (x != nullptr && x->setIOErrorExitHandler != nullptr)
      x->setIOErrorExitHandler(info.info.x11.display, &onIOErrorExit, nullptr);
  }
  display_ = info.info.x11.display;
  watchedWindow.store(info.info.x11.window);
  return info.info.x11.window;
}

bool X11Window::destroyed(const SDL_Event& event) {
  if (event.type == SDL_SYSWMEVENT && event.syswm.msg != nullptr &&
      event.syswm.msg->subsystem == SDL_SYSWM_X11) {
    const XEvent& x = event.syswm.msg->msg.x11.event;
    if (x.type == DestroyNotify && x.xdestroywindow.window == xWindow()) watchedGone.store(true);
  }
  return gone();
}

bool X11Window::gone() const {
  return display_ != nullptr && watchedGone.load();
}

bool X11Window::windowManagerRunning() const {
  const Xlib* x = xlib();
  if (display_ == nullptr || x == nullptr) return true;  // not X11: the compositor is the window manager
  auto* display = static_cast<Display*>(display_);
  const Atom check = x->internAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  const int status = x->getWindowProperty(display, x->defaultRootWindow(display), check, 0, 1, False,
                                          XA_WINDOW, &type, &format, &count, &after, &data);
  const bool running = status == Success && type == XA_WINDOW && count == 1;
  if (data != nullptr) x->free(data);
  return running;
}

void X11Window::settle() const {
  const Xlib* x = xlib();
  if (display_ != nullptr && x != nullptr && !displayLost()) x->sync(static_cast<Display*>(display_), False);
}

void X11Window::waitForEvents(int timeoutMs, int wakeDescriptor) const {
  const Xlib* x = xlib();
  if (display_ == nullptr || x == nullptr || displayLost()) return;
  auto* display = static_cast<Display*>(display_);
  // Sends what is still buffered; what Xlib read meanwhile waits in its queue, not in the connection.
  if (x->eventsQueued(display, QueuedAfterFlush) > 0 || displayLost()) return;
  std::array<pollfd, 2> watched{{{x->connectionNumber(display), POLLIN, 0}, {wakeDescriptor, POLLIN, 0}}};
  const nfds_t count = wakeDescriptor >= 0 ? 2 : 1;
  [[maybe_unused]] const int ready = ::poll(watched.data(), count, timeoutMs);
}

}  // namespace chidon::platform::sdl
