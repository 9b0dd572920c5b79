#include "platform/sdl/sdl_backend.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/common/frame_pacing.h"
#include "platform/common/frame_scaler.h"
#include "platform/common/screen_layout.h"
#include "platform/common/screenshot.h"
#include "platform/common/screenshot_names.h"
#include "platform/common/sound_state.h"
#include "platform/common/text_input.h"
#include "platform/common/window_keys.h"
#include "platform/common/window_size.h"
#include "platform/common/window_title.h"
#include "platform/sdl/audio_output.h"
#include "platform/sdl/sdl_api.h"
#include "platform/sdl/sdl_error.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/x11_window.h"
#include "runtime/machine.h"
#include "runtime/output/quote.h"
#include "runtime/program.h"
#include "runtime/render.h"
#include "runtime/signals.h"

namespace chidon::platform::sdl {
namespace {

// Screenshots go where the player started the program, whatever directory the game reads its data from.
std::string currentDirectory() {
  std::error_code error;
  const std::filesystem::path path = std::filesystem::current_path(error);
  return error ? std::string() : path.string();
}
const std::string kStartDirectory = currentDirectory();

constexpr double kTitleNoticeSeconds = 3.0;
constexpr double kDeafSeconds = 1.0 / 60;  // the longest a wait goes without handling the display's events

struct WindowDeleter {
  void operator()(SDL_Window* window) const { sdl().SDL_DestroyWindow(window); }
};
using WindowPtr = std::unique_ptr<SDL_Window, WindowDeleter>;

bool environmentSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// SDL's video and events for the lifetime of the backend.
class SdlVideo {
 public:
  SdlVideo() : ok_(init()) {}
  ~SdlVideo() {
    // With the X server gone SDL's shutdown would wait forever for its answers; the process, about to
    // end, takes what is left along.
    if (displayLost()) return;
    if (ok_) sdl().SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    sdl().SDL_Quit();
  }
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;

  bool ok() const { return ok_; }

 private:
  static bool init() {
    // A window among others: let the desktop's compositor go on working.
    sdl().SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // The window's pixels go to the display only where they changed (X11's shared memory images); through
    // the graphics card SDL would send the whole window each frame, which under software rendering costs
    // a third of a core during the squares. A user's SDL_FRAMEBUFFER_ACCELERATION still decides. Where the
    // graphics card is used all the same (Wayland), the update waits for the display's refresh.
    sdl().SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    sdl().SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
    // SIGINT and SIGTERM are the run's (runtime::SignalCatcher), not a quit event of SDL's.
    sdl().SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (environmentSet("DISPLAY")) guardXErrors();
    if (environmentSet("SDL_VIDEODRIVER"))
      return sdl().SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    // Left to itself SDL falls back to an invisible off-screen window; only a real display will do.
    for (const char* driver : {"x11", "wayland"}) {
      if (!environmentSet(std::string_view(driver) == "x11" ? "DISPLAY" : "WAYLAND_DISPLAY")) continue;
      sdl().SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
      if (sdl().SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) return true;
    }
    return false;
  }
  bool ok_ = false;
};

// Wakes SDL's wait for events when a signal is caught (on X11 the window's own wait watches the catcher's
// pipe itself). SDL's wait cannot watch the pipe, so a thread of its own does, and sends SDL an event,
// which SDL takes from any thread; the wait then finds the signal noted (runtime::caughtSignal).
class SignalWake {
 public:
  SignalWake() {
    if (runtime::signalWakeDescriptor() < 0 || ::pipe(stop_.data()) != 0) return;
    thread_ = std::thread([this] { watch(); });
  }
  ~SignalWake() {
    if (thread_.joinable()) {
      const char byte = 1;
      [[maybe_unused]] const ssize_t written = ::write(stop_[1], &byte, 1);
      thread_.join();
    }
    for (const int end : stop_) {
      if (end >= 0) ::close(end);
    }
  }
  SignalWake(const SignalWake&) = delete;
  SignalWake& operator=(const SignalWake&) = delete;

 private:
  void watch() const {
    std::array<pollfd, 2> watched{{{runtime::signalWakeDescriptor(), POLLIN, 0}, {stop_[0], POLLIN, 0}}};
    for (;;) {
      if (::poll(watched.data(), watched.size(), -1) < 0) {
        if (errno == EINTR) continue;
        return;
      }
      if (watched[1].revents != 0) return;
      if (watched[0].revents != 0) {
        if (displayLost()) return;  // a wake would go through the dead connection; the wait looks anyway
        SDL_Event event{};
        event.type = SDL_USEREVENT;
        sdl().SDL_PushEvent(&event);
        return;  // the signal stays noted: one wake is all it needs
      }
    }
  }

  std::array<int, 2> stop_{-1, -1};
  std::thread thread_;
};

// The window's pixels take the screen directly when they are 32 bits with 8 bits a channel.
bool takesPixelsDirectly(const SDL_PixelFormat& format) {
  return format.BytesPerPixel == 4 && format.Rloss == 0 && format.Gloss == 0 && format.Bloss == 0 &&
         format.Rshift % 8 == 0 && format.Gshift % 8 == 0 && format.Bshift % 8 == 0;
}

class SdlBackend final : public runtime::Backend {
 public:
  explicit SdlBackend(const WindowOptions& options) : options_(options) {}
  ~SdlBackend() override {
    audio_.reset();
    if (displayLost()) {
      // SDL would wait forever for the server to confirm the window's end (see ~SdlVideo).
      (void)window_.release();
      return;
    }
    window_.reset();
    x11_.settle();
  }
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  // Opens the sound and the window; the backend is good to use only when this succeeds.
  runtime::Result<void> start() {
    if (!video_.ok()) return noDisplay(sdlError());
    startCounter_ = sdl().SDL_GetPerformanceCounter();
    counterHz_ = static_cast<double>(sdl().SDL_GetPerformanceFrequency());
    // The sound first, so that the window's first title already says how it stands.
    audio_ = std::make_unique<AudioOutput>(options_.mute);
    sound_ = {audio_->hasDevice(), options_.mute, audio_->volumePercent()};

    SDL_Rect desktop{};
    if (sdl().SDL_GetDisplayUsableBounds(0, &desktop) != 0) desktop = SDL_Rect{};
    const Size size = initialWindowSize(options_.scale, desktop.w, desktop.h);
    window_.reset(sdl().SDL_CreateWindow(windowTitle(sound_, {}).c_str(), SDL_WINDOWPOS_CENTERED,
                                         SDL_WINDOWPOS_CENTERED, size.width, size.height,
                                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window_) return noDisplay(sdlError());
    x11_.watch(window_.get());
    sdl().SDL_SetWindowMinimumSize(window_.get(), kWindowUnitWidth, kWindowUnitHeight);
    SDL_DisplayMode mode{};
    const int display = std::max(0, sdl().SDL_GetWindowDisplayIndex(window_.get()));
    pacing_ = framePacingAt(sdl().SDL_GetDesktopDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0);
    sdl().SDL_ShowCursor(SDL_DISABLE);
    sdl().SDL_StartTextInput();
    if (options_.fullscreen) toggleFullscreen();
    present();
    return {};
  }

  double now() override {
    return static_cast<double>(sdl().SDL_GetPerformanceCounter() - startCounter_) / counterHz_;
  }

  double timeOfDay() override {
    const auto wall = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(wall);
    std::tm local{};
    localtime_r(&seconds, &local);
    const double fraction =
        std::chrono::duration<double>(wall - std::chrono::system_clock::from_time_t(seconds)).count();
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + std::clamp(fraction, 0.0, 0.999999);
  }

  void waitUntil(double untilSeconds, bool wakeOnKey) override {
    for (;;) {
      endIfInterrupted();
      // Asking the display for events costs a dozen system calls: a wait no key ends (the tone queue's, a
      // few milliseconds each during the squares) asks once a frame.
      if (wakeOnKey || now() >= eventsHandledSeconds_ + kDeafSeconds) handleEvents();
      endIfInterrupted();
      if (x11_.gone()) throw runtime::ProgramEnd{runtime::Ending::WindowClosed, {}};
      const double t = now();
      if (presentDue(pacing_, screenChanges(), t)) present();
      if (titleNoticeEnds_ > 0 && t >= titleNoticeEnds_) setTitleNotice({});
      if (wakeOnKey && !runtime::machine().keys.empty()) return;
      if (t >= untilSeconds) return;

      // Waits no key ends are the tone queue's, and what they wait for cannot happen before the sound
      // device takes its next block.
      const double waitedFor =
          wakeOnKey ? untilSeconds
                    : std::max(untilSeconds, audio_->nextMoveSeconds(startCounter_, counterHz_));
      double wakeAt = std::min(waitedFor, nextPresentSeconds(pacing_, screenChanges()));
      if (titleNoticeEnds_ > 0) wakeAt = std::min(wakeAt, titleNoticeEnds_);
      if (wakeOnKey) {
        SDL_Event event;
        if (waitEvent(event, timeoutMs(wakeAt - now()))) handleEvent(event);
      } else {
        // What the display sends meanwhile is handled on waking, at the latest a frame later.
        wakeAt = std::min(wakeAt, eventsHandledSeconds_ + kDeafSeconds);
        sdl().SDL_Delay(static_cast<Uint32>(timeoutMs(wakeAt - now())));
      }
    }
  }

  std::int64_t audioPosition() override { return audio_->position(now()); }

  void showUntilDismissed() override {
    // Keys typed before the report must not take it away before it is read.
    sdl().SDL_PumpEvents();
    sdl().SDL_FlushEvents(SDL_KEYDOWN, SDL_TEXTINPUT);
    pacing_.redrawRequested = true;
    for (;;) {
      if (runtime::caughtSignal() != 0 || displayLost()) return;
      const double t = now();
      if (framePending(pacing_, screenChanges())) present();
      if (titleNoticeEnds_ > 0 && t >= titleNoticeEnds_) setTitleNotice({});
      SDL_Event event;
      const int timeout = timeoutMs(titleNoticeEnds_ > 0 ? titleNoticeEnds_ - t : runtime::kForever);
      if (!waitEvent(event, timeout)) continue;
      if (event.type == SDL_QUIT || x11_.destroyed(event) ||
          (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
        return;
      }
      if (event.type == SDL_KEYDOWN) {
        const KeyPress press = keyPressOf(event.key.keysym, event.key.repeat != 0);
        const KeyAction action = keyDownAction(press);
        if (action.command != WindowCommand::None) {
          runCommand(action.command);
        } else if (dismissesReport(press)) {
          return;
        }
        continue;
      }
      handleWindowEvent(event);
    }
  }

 private:
  static runtime::Failure noDisplay(const std::string& reason) {
    return runtime::fail(
        runtime::withProgramName("no display available (SDL: " + reason +
                                 "); use --headless to play scripted games without a window"));
  }

  // A signal, or an X server that went away (which ends the run as a hangup does), ends the run with
  // Ending::Signal.
  static void endIfInterrupted() {
    runtime::endIfSignalled();
    if (displayLost()) {
      throw runtime::ProgramEnd{runtime::Ending::Signal,
                                "the display went away (its X server closed the connection)", SIGHUP};
    }
  }

  // At most a second: once the X server is gone, SDL's wait for events never returns by itself (its
  // connection reads as ready and holds nothing), and nothing may wake it then (waking it goes through
  // the dead connection too); the wait looks again at least this often.
  static int timeoutMs(double seconds) {
    constexpr double kLongestWaitSeconds = 1.0;
    return std::max(1, static_cast<int>(std::ceil(std::clamp(seconds, 0.0, kLongestWaitSeconds) * 1000.0)));
  }

  // The next event, or none after timeout milliseconds. On X11 the wait is the window's own (see
  // X11Window::waitForEvents); a caught signal ends it too.
  bool waitEvent(SDL_Event& event, int timeout) {
    if (!x11_.waitsItself()) return sdl().SDL_WaitEventTimeout(&event, timeout) != 0;
    const auto take = [&event] {
      return sdl().SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
    };
    sdl().SDL_PumpEvents();
    if (take()) return true;
    x11_.waitForEvents(timeout, runtime::signalWakeDescriptor());
    sdl().SDL_PumpEvents();
    return take();
  }

  static std::uint64_t screenChanges() { return runtime::machine().video.changes; }

  // Everything the display sent since the last look, asked for once.
  void handleEvents() {
    eventsHandledSeconds_ = now();
    sdl().SDL_PumpEvents();
    SDL_Event event;
    while (sdl().SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
      handleEvent(event);
  }

  void handleEvent(const SDL_Event& event) {
    // The text a key with a place types comes right after its key press; that key gave its character.
    const bool textOfPlacedKey = placedKeyPressed_;
    placedKeyPressed_ = false;
    switch (event.type) {
      case SDL_QUIT:
        throw runtime::ProgramEnd{runtime::Ending::WindowClosed, {}};
      case SDL_KEYDOWN: {
        const KeyPress press = keyPressOf(event.key.keysym, event.key.repeat != 0);
        const KeyAction action = keyDownAction(press);
        runCommand(action.command);
        if (action.gameKey) runtime::deliverKey(*action.gameKey, runtime::KeySource::Player);
        placedKeyPressed_ = press.position != KeyPosition::None;
        return;
      }
      case SDL_TEXTINPUT:
        if (textOfPlacedKey) return;
        for (std::uint8_t key : textInputKeys(
                 event.text.text, modifiersOf(static_cast<std::uint16_t>(sdl().SDL_GetModState())))) {
          runtime::deliverKey(key, runtime::KeySource::Player);
        }
        return;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE)
          throw runtime::ProgramEnd{runtime::Ending::WindowClosed, {}};
        handleWindowEvent(event);
        return;
      default:
        if (x11_.destroyed(event)) throw runtime::ProgramEnd{runtime::Ending::WindowClosed, {}};
        handleWindowEvent(event);
        return;
    }
  }

  // Whatever makes the window's picture stale without the screen having changed.
  void handleWindowEvent(const SDL_Event& event) {
    if (event.type == SDL_WINDOWEVENT) {
      switch (event.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
          pacing_.redrawRequested = true;
          break;
        default:
          break;
      }
    } else if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) {
      pacing_.redrawRequested = true;
    }
  }

  void runCommand(WindowCommand command) {
    switch (command) {
      case WindowCommand::None:
        return;
      case WindowCommand::ToggleFullscreen:
        toggleFullscreen();
        return;
      case WindowCommand::ToggleMute:
      case WindowCommand::VolumeDown:
      case WindowCommand::VolumeUp: {
        const std::string notice = applySoundCommand(sound_, command);
        audio_->setMuted(sound_.muted);
        audio_->setVolumePercent(sound_.volumePercent);
        setTitleNotice(notice);
        return;
      }
      case WindowCommand::Screenshot:
        saveScreenshot();
        return;
    }
  }

  // Fullscreen as the window manager makes it; without one the window covers its display itself, since
  // nobody would act on SDL's request and SDL would take the window for fullscreen all the same.
  void toggleFullscreen() {
    pacing_.redrawRequested = true;
    if (x11_.windowManagerRunning()) {
      const bool full = (sdl().SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
      sdl().SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
      return;
    }
    if (windowedBounds_) {
      sdl().SDL_SetWindowSize(window_.get(), windowedBounds_->w, windowedBounds_->h);
      sdl().SDL_SetWindowPosition(window_.get(), windowedBounds_->x, windowedBounds_->y);
      windowedBounds_.reset();
      return;
    }
    SDL_Rect display{};
    if (sdl().SDL_GetDisplayBounds(std::max(0, sdl().SDL_GetWindowDisplayIndex(window_.get())), &display) !=
        0)
      return;
    SDL_Rect windowed{};
    sdl().SDL_GetWindowPosition(window_.get(), &windowed.x, &windowed.y);
    sdl().SDL_GetWindowSize(window_.get(), &windowed.w, &windowed.h);
    windowedBounds_ = windowed;
    sdl().SDL_SetWindowPosition(window_.get(), display.x, display.y);
    sdl().SDL_SetWindowSize(window_.get(), display.w, display.h);
  }

  void saveScreenshot() {
    const std::optional<std::string> path =
        nextScreenshotPath(kStartDirectory, [](const std::string& candidate) {
          std::error_code error;
          // A name whose existence cannot be checked counts as taken: never overwrite.
          const bool exists = std::filesystem::exists(candidate, error);
          return exists || static_cast<bool>(error);
        });
    if (!path) {
      setTitleNotice("screenshot not saved");
      std::cerr << runtime::withProgramName("screenshot not saved: no free name chidon-NNN.png left in " +
                                            runtime::escaped(kStartDirectory))
                << '\n';
      return;
    }
    const runtime::Result<void> saved = saveSharingScreenshot(*path, runtime::machine().video);
    if (!saved) {
      setTitleNotice("screenshot not saved");
      std::cerr << runtime::withProgramName("screenshot not saved: " + saved.error()) << '\n';
      return;
    }
    // The title first: whoever reads the line finds the title saying the same.
    setTitleNotice("saved " + *path);
    std::cerr << runtime::withProgramName("screenshot saved to " + runtime::escaped(*path)) << '\n';
  }

  // A short notice after the title, taken away again after a few seconds; empty restores the title.
  void setTitleNotice(const std::string& notice) {
    sdl().SDL_SetWindowTitle(window_.get(), windowTitle(sound_, notice).c_str());
    titleNoticeEnds_ = notice.empty() ? 0.0 : now() + kTitleNoticeSeconds;
  }

  // The screen into the window's own pixels in one pass, only where it changed, and only that part sent to
  // the display.
  void present() {
    const runtime::VideoState& video = runtime::machine().video;
    const bool redrawAll = pacing_.redrawRequested;
    framePresented(pacing_, video.changes, now());
    SDL_Surface* surface = sdl().SDL_GetWindowSurface(window_.get());
    x11_.refresh();
    if (surface == nullptr || surface->format == nullptr) return;
    const runtime::IndexedImage image = runtime::renderScreen(video);
    const ScreenLayout layout =
        layoutScreen(surface->w, surface->h, image.width, image.height, options_.integerScale);
    const bool direct = takesPixelsDirectly(*surface->format);

    PixelColours colours{};
    for (std::size_t i = 0; i < image.palette.size() && i < colours.size(); ++i) {
      const auto& c = image.palette[i];
      colours[i] = direct ? sdl().SDL_MapRGB(surface->format, c[0], c[1], c[2])
                          : 0xFF000000u | (std::uint32_t{c[0]} << 16) | (std::uint32_t{c[1]} << 8) | c[2];
    }
    const std::uint32_t black = direct ? sdl().SDL_MapRGB(surface->format, 0, 0, 0) : 0xFF000000u;

    if (SDL_MUSTLOCK(surface) && sdl().SDL_LockSurface(surface) != 0) return;
    Rect drawn;
    if (direct) {
      drawn = scaler_.draw(
          image, colours, black, layout,
          {static_cast<std::uint32_t*>(surface->pixels), surface->w, surface->h, surface->pitch / 4},
          redrawAll);
    } else {
      // Any other kind of pixels: drawn as 32 bits first, then converted where they changed.
      staging_.resize(static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h));
      drawn = scaler_.draw(image, colours, black, layout,
                           {staging_.data(), surface->w, surface->h, surface->w}, redrawAll);
      if (drawn.width > 0 && drawn.height > 0) {
        const std::uint32_t* from =
            staging_.data() + static_cast<std::ptrdiff_t>(drawn.y) * surface->w + drawn.x;
        auto* to = static_cast<std::uint8_t*>(surface->pixels) +
                   static_cast<std::ptrdiff_t>(drawn.y) * surface->pitch +
                   static_cast<std::ptrdiff_t>(drawn.x) * surface->format->BytesPerPixel;
        sdl().SDL_ConvertPixels(drawn.width, drawn.height, SDL_PIXELFORMAT_ARGB8888, from, surface->w * 4,
                                surface->format->format, to, surface->pitch);
      }
    }
    if (SDL_MUSTLOCK(surface)) sdl().SDL_UnlockSurface(surface);
    if (drawn.width > 0 && drawn.height > 0) {
      const SDL_Rect rect{drawn.x, drawn.y, drawn.width, drawn.height};
      sdl().SDL_UpdateWindowSurfaceRects(window_.get(), &rect, 1);
    }
  }

  WindowOptions options_;
  SdlVideo video_;  // first in, last out: SDL stays up until everything below is released
  SignalWake signalWake_;
  X11Window x11_;
  WindowPtr window_;
  std::unique_ptr<AudioOutput> audio_;
  SoundState sound_;
  FrameScaler scaler_;
  std::vector<std::uint32_t> staging_;
  FramePacing pacing_ = framePacingAt(0);
  std::optional<SDL_Rect> windowedBounds_;  // while the window covers its display without a window manager
  bool placedKeyPressed_ = false;           // the last event was the press of a key with a place
  Uint64 startCounter_ = 0;
  double counterHz_ = 1.0;
  double titleNoticeEnds_ = 0.0;       // 0: no notice in the title
  double eventsHandledSeconds_ = 0.0;  // when the display's events were last handled
};

bool displayNamed() {
  // An explicit SDL_VIDEODRIVER is the user's choice of display and is left to SDL to judge.
  return environmentSet("DISPLAY") || environmentSet("WAYLAND_DISPLAY") || environmentSet("SDL_VIDEODRIVER");
}

}  // namespace

runtime::Result<std::unique_ptr<runtime::Backend>> open(const WindowOptions& options) {
  const runtime::Result<const SdlApi*> loaded = loadSdl();
  if (!loaded) return runtime::fail(loaded.error());
  if (!displayNamed()) {
    return runtime::fail(runtime::withProgramName(
        "no display available (neither DISPLAY nor WAYLAND_DISPLAY is set); use --headless to play "
        "scripted games without a window"));
  }
  auto backend = std::make_unique<SdlBackend>(options);
  const runtime::Result<void> started = backend->start();
  if (!started) return runtime::fail(started.error());
  return std::unique_ptr<runtime::Backend>(std::move(backend));
}

}  // namespace chidon::platform::sdl
