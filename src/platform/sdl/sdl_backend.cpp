#include "platform/sdl/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/common/frame_pacing.h"
#include "platform/common/screenshot.h"
#include "platform/common/window_policy.h"
#include "platform/sdl/audio_output.h"
#include "platform/sdl/sdl_error.h"
#include "platform/sdl/sdl_keys.h"
#include "runtime/machine.h"
#include "runtime/program.h"
#include "runtime/render.h"

namespace platform::sdl {
namespace {

// Screenshots go where the player started the program, whatever directory the game reads its data from.
std::string currentDirectory() {
  std::error_code error;
  const std::filesystem::path path = std::filesystem::current_path(error);
  return error ? std::string() : path.string();
}
const std::string kStartDirectory = currentDirectory();

constexpr double kTitleNoticeSeconds = 3.0;

struct WindowDeleter {
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
struct RendererDeleter {
  void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};
struct TextureDeleter {
  void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};
using WindowPtr = std::unique_ptr<SDL_Window, WindowDeleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, RendererDeleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;

bool environmentSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// SDL's video and events for the lifetime of the backend.
class SdlVideo {
 public:
  SdlVideo() : ok_(init()) {}
  ~SdlVideo() {
    if (ok_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    SDL_Quit();
  }
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;

  bool ok() const { return ok_; }

 private:
  static bool init() {
    // A window among others: let the desktop's compositor go on working.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (environmentSet("SDL_VIDEODRIVER")) return SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    // Left to itself SDL falls back to an invisible off-screen window; only a real display will do.
    for (const char* driver : {"x11", "wayland"}) {
      if (!environmentSet(std::string_view(driver) == "x11" ? "DISPLAY" : "WAYLAND_DISPLAY")) continue;
      SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
      if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) return true;
    }
    return false;
  }
  bool ok_ = false;
};

class SdlBackend final : public runtime::Backend {
 public:
  explicit SdlBackend(const WindowOptions& options) : options_(options) {}

  // Opens the window and the sound; the backend is good to use only when this succeeds.
  runtime::Result<void> start() {
    if (!video_.ok()) return noDisplay(sdlError());
    SDL_Rect desktop{};
    if (SDL_GetDisplayUsableBounds(0, &desktop) != 0) desktop = SDL_Rect{};
    const Size size = initialWindowSize(options_.scale, desktop.w, desktop.h);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_.reset(SDL_CreateWindow("chidon", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                   size.height, flags));
    if (!window_) return noDisplay(sdlError());
    SDL_SetWindowMinimumSize(window_.get(), kWindowUnitWidth, kWindowUnitHeight);
    renderer_.reset(SDL_CreateRenderer(
        window_.get(), -1,
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE));
    if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer_) return runtime::fail("chidon: cannot draw in the window (SDL: " + sdlError() + ")");
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_.get(), &info) == 0) {
      maxTextureWidth_ =
          info.max_texture_width > 0 ? info.max_texture_width : std::numeric_limits<int>::max();
      maxTextureHeight_ =
          info.max_texture_height > 0 ? info.max_texture_height : std::numeric_limits<int>::max();
    }
    SDL_DisplayMode mode{};
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_.get()));
    pacing_ = framePacingAt(SDL_GetDesktopDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0);
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();

    startCounter_ = SDL_GetPerformanceCounter();
    counterHz_ = static_cast<double>(SDL_GetPerformanceFrequency());
    audio_ = std::make_unique<AudioOutput>(options_.mute);
    present();
    return {};
  }

  double now() override {
    return static_cast<double>(SDL_GetPerformanceCounter() - startCounter_) / counterHz_;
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
      SDL_Event event;
      while (SDL_PollEvent(&event) != 0) handleEvent(event);
      const double t = now();
      if (presentDue(pacing_, screenChanges(), t)) present();
      if (titleNoticeEnds_ > 0 && t >= titleNoticeEnds_) setTitleNotice({});
      if (wakeOnKey && !runtime::machine().keys.empty()) return;
      if (t >= untilSeconds) return;

      double wakeAt = std::min(untilSeconds, nextPresentSeconds(pacing_, screenChanges()));
      if (titleNoticeEnds_ > 0) wakeAt = std::min(wakeAt, titleNoticeEnds_);
      if (SDL_WaitEventTimeout(&event, timeoutMs(wakeAt - now())) != 0) handleEvent(event);
    }
  }

  std::int64_t audioPosition() override { return audio_->position(now()); }

  void showUntilDismissed() override {
    // Keys typed before the report must not take it away before it is read.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_KEYDOWN, SDL_TEXTINPUT);
    pacing_.redrawRequested = true;
    for (;;) {
      const double t = now();
      if (framePending(pacing_, screenChanges())) present();
      if (titleNoticeEnds_ > 0 && t >= titleNoticeEnds_) setTitleNotice({});
      SDL_Event event;
      const int timeout = titleNoticeEnds_ > 0 ? timeoutMs(titleNoticeEnds_ - t) : -1;
      if (SDL_WaitEventTimeout(&event, timeout) == 0) continue;
      if (event.type == SDL_QUIT ||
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
    return runtime::fail("chidon: no display available (SDL: " + reason +
                         "); use --headless to play scripted games without a window");
  }

  static int timeoutMs(double seconds) {
    if (std::isinf(seconds) && seconds > 0) return -1;  // forever
    constexpr double kLongestWaitSeconds = 1e6;         // well inside an int of milliseconds
    return std::max(1, static_cast<int>(std::ceil(std::clamp(seconds, 0.0, kLongestWaitSeconds) * 1000.0)));
  }

  static std::uint64_t screenChanges() { return runtime::machine().video.changes; }

  void handleEvent(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        throw runtime::ProgramEnd{runtime::Ending::WindowClosed, {}};
      case SDL_KEYDOWN: {
        const KeyAction action = keyDownAction(keyPressOf(event.key.keysym, event.key.repeat != 0));
        runCommand(action.command);
        if (action.gameKey) runtime::deliverKey(*action.gameKey, runtime::KeySource::Player);
        return;
      }
      case SDL_TEXTINPUT:
        for (std::uint8_t key :
             textInputKeys(event.text.text, modifiersOf(static_cast<std::uint16_t>(SDL_GetModState())))) {
          runtime::deliverKey(key, runtime::KeySource::Player);
        }
        return;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE)
          throw runtime::ProgramEnd{runtime::Ending::WindowClosed, {}};
        handleWindowEvent(event);
        return;
      default:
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
    } else if (event.type == SDL_RENDER_TARGETS_RESET) {
      pacing_.redrawRequested = true;
    } else if (event.type == SDL_RENDER_DEVICE_RESET) {
      scaled_.reset();
      source_.reset();
      pacing_.redrawRequested = true;
    }
  }

  void runCommand(WindowCommand command) {
    switch (command) {
      case WindowCommand::None:
        return;
      case WindowCommand::ToggleFullscreen: {
        const bool full = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        pacing_.redrawRequested = true;
        return;
      }
      case WindowCommand::ToggleMute:
        audio_->setMuted(!audio_->muted());
        setTitleNotice(audio_->muted() ? "sound off" : "sound on");
        return;
      case WindowCommand::VolumeDown:
      case WindowCommand::VolumeUp:
        audio_->setVolumePercent(steppedVolume(audio_->volumePercent(), command));
        setTitleNotice("volume " + std::to_string(audio_->volumePercent()) + "%");
        return;
      case WindowCommand::Screenshot:
        saveScreenshot();
        return;
    }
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
      std::cerr << "chidon: screenshot not saved: no free name chidon-NNN.png left in " << kStartDirectory
                << '\n';
      setTitleNotice("screenshot not saved");
      return;
    }
    const runtime::Result<void> saved = saveSharingScreenshot(*path, runtime::machine().video);
    if (!saved) {
      std::cerr << "chidon: screenshot not saved: " << saved.error() << '\n';
      setTitleNotice("screenshot not saved");
      return;
    }
    std::cerr << "chidon: screenshot saved to " << *path << '\n';
    setTitleNotice("saved " + std::filesystem::path(*path).filename().string());
  }

  // A short notice after the title, taken away again after a few seconds; empty restores the title.
  void setTitleNotice(const std::string& notice) {
    SDL_SetWindowTitle(window_.get(), notice.empty() ? "chidon" : ("chidon - " + notice).c_str());
    titleNoticeEnds_ = notice.empty() ? 0.0 : now() + kTitleNoticeSeconds;
  }

  // Makes sure texture holds a texture of the given size and kind.
  bool ensureTexture(TexturePtr& texture, int access, int width, int height) {
    if (texture) {
      int w = 0;
      int h = 0;
      if (SDL_QueryTexture(texture.get(), nullptr, nullptr, &w, &h) == 0 && w == width && h == height)
        return true;
    }
    texture.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, access, width, height));
    return static_cast<bool>(texture);
  }

  bool uploadScreen(const runtime::IndexedImage& image) {
    if (!ensureTexture(source_, SDL_TEXTUREACCESS_STREAMING, image.width, image.height)) return false;
    std::array<Uint32, 256> colours{};
    for (std::size_t i = 0; i < image.palette.size() && i < colours.size(); ++i) {
      const auto& c = image.palette[i];
      colours[i] = 0xFF000000u | (Uint32{c[0]} << 16) | (Uint32{c[1]} << 8) | Uint32{c[2]};
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(source_.get(), nullptr, &pixels, &pitch) != 0) return false;
    for (int y = 0; y < image.height; ++y) {
      auto* row =
          reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch);
      const std::uint8_t* indices = image.pixels.data() + static_cast<std::size_t>(y) * image.width;
      for (int x = 0; x < image.width; ++x) row[x] = colours[indices[x]];
    }
    SDL_UnlockTexture(source_.get());
    return true;
  }

  // Nearest neighbour up to whole multiples, then smoothly to the window's 4:3 rectangle.
  void present() {
    const runtime::VideoState& video = runtime::machine().video;
    const runtime::IndexedImage image = runtime::renderScreen(video);
    framePresented(pacing_, video.changes, now());

    SDL_SetRenderTarget(renderer_.get(), nullptr);
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer_.get());
    int drawableWidth = 0;
    int drawableHeight = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &drawableWidth, &drawableHeight);
    const ScreenLayout layout =
        layoutScreen(drawableWidth, drawableHeight, image.width, image.height, options_.integerScale);
    if (layout.output.width > 0 && layout.output.height > 0 && image.width > 0 && uploadScreen(image)) {
      const SDL_Rect output{layout.output.x, layout.output.y, layout.output.width, layout.output.height};
      const int scaledWidth = std::min(image.width * layout.preScaleX, maxTextureWidth_);
      const int scaledHeight = std::min(image.height * layout.preScaleY, maxTextureHeight_);
      const bool exact = scaledWidth == output.w && scaledHeight == output.h;
      if (!exact && SDL_RenderTargetSupported(renderer_.get()) &&
          ensureTexture(scaled_, SDL_TEXTUREACCESS_TARGET, scaledWidth, scaledHeight) &&
          SDL_SetRenderTarget(renderer_.get(), scaled_.get()) == 0) {
        SDL_SetTextureScaleMode(source_.get(), SDL_ScaleModeNearest);
        SDL_RenderCopy(renderer_.get(), source_.get(), nullptr, nullptr);
        SDL_SetRenderTarget(renderer_.get(), nullptr);
        SDL_SetTextureScaleMode(scaled_.get(), SDL_ScaleModeLinear);
        SDL_RenderCopy(renderer_.get(), scaled_.get(), nullptr, &output);
      } else {
        SDL_SetTextureScaleMode(source_.get(), exact ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        SDL_RenderCopy(renderer_.get(), source_.get(), nullptr, &output);
      }
    }
    SDL_RenderPresent(renderer_.get());
  }

  WindowOptions options_;
  SdlVideo video_;  // first in, last out: SDL stays up until everything below is released
  WindowPtr window_;
  RendererPtr renderer_;
  TexturePtr source_;  // the screen at its own size
  TexturePtr scaled_;  // the screen at whole multiples
  std::unique_ptr<AudioOutput> audio_;
  int maxTextureWidth_ = std::numeric_limits<int>::max();
  int maxTextureHeight_ = std::numeric_limits<int>::max();
  FramePacing pacing_ = framePacingAt(0);
  Uint64 startCounter_ = 0;
  double counterHz_ = 1.0;
  double titleNoticeEnds_ = 0.0;  // 0: no notice in the title
};

bool displayNamed() {
  // An explicit SDL_VIDEODRIVER is the user's choice of display and is left to SDL to judge.
  return environmentSet("DISPLAY") || environmentSet("WAYLAND_DISPLAY") || environmentSet("SDL_VIDEODRIVER");
}

}  // namespace

runtime::Result<std::unique_ptr<runtime::Backend>> open(const WindowOptions& options) {
  if (!displayNamed()) {
    return runtime::fail(
        "chidon: no display available (neither DISPLAY nor WAYLAND_DISPLAY is set); use --headless to play "
        "scripted games without a window");
  }
  auto backend = std::make_unique<SdlBackend>(options);
  const runtime::Result<void> started = backend->start();
  if (!started) return runtime::fail(started.error());
  return std::unique_ptr<runtime::Backend>(std::move(backend));
}

}  // namespace platform::sdl
