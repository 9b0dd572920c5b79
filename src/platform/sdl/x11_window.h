#pragma once
// The window's X11 side, where SDL has no call for it. A window that another program destroys (xdotool
// windowclose, a client that kills windows) ends the game as the close button does, not with an X error;
// an X server that goes away ends it as a hangup does, with the program's own line instead of Xlib's
// message and exit; and whether a window manager runs, without which the window itself must go
// fullscreen. Under any other
// video driver none of it does anything. Xlib is taken from the system's library when a window opens on
// X11, as SDL itself does, so the program does not link it.

#include <SDL.h>

namespace chidon::platform::sdl {

// Before SDL's video starts on X11: Xlib's errors go through a handler of ours from then on, for the
// process. SDL keeps it as the handler it falls back to, also while it shuts down, when what it still
// sends about a window that another program destroyed fails; those errors are taken as the window's end.
// Any other error goes on to the handler of before. A connection that breaks is noted instead of said
// (displayLost()); Xlib's exit after it is kept back once the window is watched.
void guardXErrors();

// The connection to the X server broke: the server went away.
bool displayLost();

class X11Window {
 public:
  X11Window() = default;
  X11Window(const X11Window&) = delete;
  X11Window& operator=(const X11Window&) = delete;
  ~X11Window() = default;

  // Watches window from now on (after guardXErrors): X errors about it are taken as its end instead of
  // ending the program. SDL_SYSWMEVENT events are turned on, for destroyed() to see.
  void watch(SDL_Window* window);

  // After SDL may have made its X window anew (its first window surface may): watches the new one.
  void refresh() { xWindow(); }

  // The window is gone: the event says it was destroyed, or an X error about it was seen.
  bool destroyed(const SDL_Event& event);
  bool gone() const;

  // A window manager that follows the freedesktop.org conventions runs on the window's display.
  bool windowManagerRunning() const;

  // After the window was destroyed: waits until the display has answered everything sent about it, so
  // its errors come while they are still taken for the window's end.
  void settle() const;

  // The window is an X window, and waits for its events are waitForEvents' rather than SDL's.
  bool waitsItself() const { return display_ != nullptr; }

  // Returns once the display has sent something (or holds something unread), wakeDescriptor (-1: none)
  // is readable, or timeoutMs have passed. SDL's own wait is woken through a second connection of its
  // own to the server, on which Xlib, once the server has gone, would end the process at the first
  // wake, before the run could end whole; this wait leaves that connection untouched.
  void waitForEvents(int timeoutMs, int wakeDescriptor) const;

 private:
  // The X window SDL's window is now, 0 when it is none; remembered for the error handler.
  unsigned long xWindow();

  SDL_Window* window_ = nullptr;
  void* display_ = nullptr;  // Display*, once the window was found to be an X window
};

}  // namespace chidon::platform::sdl
