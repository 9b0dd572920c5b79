#include "platform/sdl/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/common/screenshot.h"
#include "platform/sdl/window_policy.h"
#include "runtime/machine.h"
#include "runtime/program.h"
#include "runtime/render.h"
#include "runtime/synth.h"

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
constexpr int kAudioBufferSamples = 1024;  // about 21 ms at 48 kHz
constexpr int kFallbackRefreshHz = 60;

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

std::string sdlError() {
  const char* text = SDL_GetError();
  return (text != nullptr && *text != '\0') ? std::string(text) : std::string("unknown error");
}

bool environmentSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// SDL's video and events for the lifetime of the backend.
class SdlVideo {
 public:
  explicit SdlVideo(bool& ok) : ok_(init()) { ok = ok_; }
  ~SdlVideo() {
    if (ok_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    SDL_Quit();
  }
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;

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
  bool ok_;
};

class AudioOutput;
AudioOutput* liveAudio = nullptr;  // the open sound output, for the exit guard below
void stopLiveAudio();

// The sound device, fed from the speaker's timeline by SDL's audio thread. Without a device the timeline
// runs on real time, so the tone queue keeps its pace.
class AudioOutput {
 public:
  explicit AudioOutput(bool muted) : muted_(muted) {
    // exit() from inside a library (Xlib does so on a fatal X error) destroys the machine without
    // unwinding to us; a handler registered after the machine was made runs before that and stops the
    // audio thread first.
    static const bool guarded = std::atexit(&stopLiveAudio) == 0;
    (void)guarded;
    liveAudio = this;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      warn();
      return;
    }
    subsystem_ = true;
    SDL_AudioSpec wanted{};
    wanted.freq = runtime::kSampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = kAudioBufferSamples;
    wanted.callback = &AudioOutput::fill;
    wanted.userdata = this;
    SDL_AudioSpec got{};
    // No changes allowed: SDL converts to whatever the device plays, the synth always makes 48 kHz mono.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
    if (device_ == 0) {
      warn();
      return;
    }
    SDL_PauseAudioDevice(device_, 0);
  }

  // The device stops (and its thread has left the callback) before the machine's timeline can go away.
  ~AudioOutput() {
    stop();
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    liveAudio = nullptr;
  }

  void stop() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    device_ = 0;
  }
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  std::int64_t position(double nowSeconds) {
    if (device_ != 0) return position_.load();
    // Without a device nothing is rendered: the timeline plays in real time and what lies behind is dropped.
    const auto position = static_cast<std::int64_t>(nowSeconds * runtime::kSampleRate);
    runtime::SpeakerState& speaker = runtime::machine().speaker;
    const std::lock_guard<std::mutex> lock(speaker.mutex);
    while (!speaker.segments.empty() && speaker.segments.front().endSample <= position) {
      speaker.segments.pop_front();
    }
    return position;
  }

  bool muted() const { return muted_.load(); }
  void setMuted(bool muted) { muted_.store(muted); }
  int volumePercent() const { return volumePercent_.load(); }
  void setVolumePercent(int percent) { volumePercent_.store(percent); }

 private:
  void warn() const {
    std::cerr << "chidon: no sound device (SDL: " << sdlError() << "); playing silently\n";
  }

  static void SDLCALL fill(void* self, Uint8* stream, int bytes) {
    auto& audio = *static_cast<AudioOutput*>(self);
    const std::span<std::int16_t> out(reinterpret_cast<std::int16_t*>(stream),
                                      static_cast<std::size_t>(bytes) / sizeof(std::int16_t));
    const float volume =
        audio.muted_.load() ? 0.0f : static_cast<float>(audio.volumePercent_.load()) / 100.0f;
    audio.synth_.render(runtime::machine().speaker, out, volume);
    audio.position_.store(audio.synth_.position());
  }

  bool subsystem_ = false;
  SDL_AudioDeviceID device_ = 0;
  runtime::SpeakerSynth synth_;  // touched by the audio thread only
  std::atomic<std::int64_t> position_{0};
  std::atomic<bool> muted_;
  std::atomic<int> volumePercent_{100};
};

void stopLiveAudio() {
  if (liveAudio != nullptr) liveAudio->stop();
}

bool isModifierKey(SDL_Scancode scancode) {
  return (scancode >= SDL_SCANCODE_LCTRL && scancode <= SDL_SCANCODE_MODE) ||
         scancode == SDL_SCANCODE_CAPSLOCK || scancode == SDL_SCANCODE_NUMLOCKCLEAR ||
         scancode == SDL_SCANCODE_SCROLLLOCK;
}

class SdlBackend final : public runtime::Backend {
 public:
  SdlBackend(const Options& options, std::string& whyNot) : options_(options), video_(videoReady_) {
    if (!videoReady_) {
      whyNot = noDisplay(sdlError());
      return;
    }
    SDL_Rect desktop{};
    if (SDL_GetDisplayUsableBounds(0, &desktop) != 0) desktop = SDL_Rect{};
    const Size size = initialWindowSize(options.scale, desktop.w, desktop.h);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_.reset(SDL_CreateWindow("chidon", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                   size.height, flags));
    if (!window_) {
      whyNot = noDisplay(sdlError());
      return;
    }
    SDL_SetWindowMinimumSize(window_.get(), 320, 240);
    renderer_.reset(SDL_CreateRenderer(
        window_.get(), -1,
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE));
    if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer_) {
      whyNot = "chidon: cannot draw in the window (SDL: " + sdlError() + ")";
      return;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_.get(), &info) == 0) {
      maxTextureWidth_ =
          info.max_texture_width > 0 ? info.max_texture_width : std::numeric_limits<int>::max();
      maxTextureHeight_ =
          info.max_texture_height > 0 ? info.max_texture_height : std::numeric_limits<int>::max();
    }
    SDL_DisplayMode mode{};
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_.get()));
    const int refreshHz = (SDL_GetDesktopDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
                              ? mode.refresh_rate
                              : kFallbackRefreshHz;
    // Vsync holds presents to the refresh; the margin keeps a frame from slipping to every other one.
    frameSeconds_ = 0.9 / refreshHz;
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();

    startCounter_ = SDL_GetPerformanceCounter();
    counterHz_ = static_cast<double>(SDL_GetPerformanceFrequency());
    audio_ = std::make_unique<AudioOutput>(options.mute);
    present();
    ready_ = true;
  }

  bool ready() const { return ready_; }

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
      if (framePending() && t >= lastPresent_ + frameSeconds_) present();
      if (titleNoticeEnds_ > 0 && t >= titleNoticeEnds_) setTitleNotice({});
      if (wakeOnKey && !runtime::machine().keys.empty()) return;
      if (t >= untilSeconds) return;

      double wakeAt = untilSeconds;
      if (framePending()) wakeAt = std::min(wakeAt, lastPresent_ + frameSeconds_);
      if (titleNoticeEnds_ > 0) wakeAt = std::min(wakeAt, titleNoticeEnds_);
      if (SDL_WaitEventTimeout(&event, timeoutMs(wakeAt - now())) != 0) handleEvent(event);
    }
  }

  std::int64_t audioPosition() override { return audio_->position(now()); }

  void showUntilDismissed() {
    // Keys typed before the report must not take it away before it is read.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_KEYDOWN, SDL_TEXTINPUT);
    redraw_ = true;
    for (;;) {
      const double t = now();
      if (framePending()) present();
      if (titleNoticeEnds_ > 0 && t >= titleNoticeEnds_) setTitleNotice({});
      SDL_Event event;
      const int timeout = titleNoticeEnds_ > 0 ? timeoutMs(titleNoticeEnds_ - t) : -1;
      if (SDL_WaitEventTimeout(&event, timeout) == 0) continue;
      if (event.type == SDL_QUIT ||
          (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
        return;
      }
      if (event.type == SDL_KEYDOWN) {
        const KeyAction action =
            keyDownAction(event.key.keysym.sym, event.key.keysym.mod, event.key.repeat != 0);
        if (action.command != WindowCommand::None) {
          runCommand(action.command);
        } else if (event.key.repeat == 0 && !isModifierKey(event.key.keysym.scancode) &&
                   (event.key.keysym.mod & KMOD_ALT) == 0) {
          return;
        }
        continue;
      }
      handleWindowEvent(event);
    }
  }

 private:
  static std::string noDisplay(const std::string& reason) {
    return "chidon: no display available (SDL: " + reason +
           "); use --headless to play scripted games without a window";
  }

  static int timeoutMs(double seconds) {
    if (std::isinf(seconds) && seconds > 0) return -1;  // forever
    constexpr double kLongestWaitSeconds = 1e6;         // well inside an int of milliseconds
    return std::max(1, static_cast<int>(std::ceil(std::clamp(seconds, 0.0, kLongestWaitSeconds) * 1000.0)));
  }

  bool framePending() const { return redraw_ || runtime::machine().video.changes != presentedChanges_; }

  void handleEvent(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        throw runtime::ProgramEnd{runtime::Ending::WindowClosed, {}};
      case SDL_KEYDOWN: {
        const KeyAction action =
            keyDownAction(event.key.keysym.sym, event.key.keysym.mod, event.key.repeat != 0);
        runCommand(action.command);
        if (action.gameKey) runtime::machine().keys.push_back(*action.gameKey);
        return;
      }
      case SDL_TEXTINPUT:
        for (std::uint8_t key :
             textInputKeys(event.text.text, static_cast<std::uint16_t>(SDL_GetModState()))) {
          runtime::machine().keys.push_back(key);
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
          redraw_ = true;
          break;
        default:
          break;
      }
    } else if (event.type == SDL_RENDER_TARGETS_RESET) {
      redraw_ = true;
    } else if (event.type == SDL_RENDER_DEVICE_RESET) {
      scaled_.reset();
      source_.reset();
      redraw_ = true;
    }
  }

  void runCommand(WindowCommand command) {
    switch (command) {
      case WindowCommand::None:
        return;
      case WindowCommand::ToggleFullscreen: {
        const bool full = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        redraw_ = true;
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
    std::string error;
    if (!path) {
      std::cerr << "chidon: screenshot not saved: no free name chidon-NNN.png left in " << kStartDirectory
                << '\n';
      setTitleNotice("screenshot not saved");
      return;
    }
    if (!saveSharingScreenshot(*path, runtime::machine().video, error)) {
      std::cerr << "chidon: screenshot not saved: " << error << '\n';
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
    presentedChanges_ = video.changes;
    redraw_ = false;
    lastPresent_ = now();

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

  Options options_;
  bool videoReady_ = false;
  SdlVideo video_;  // first in, last out: SDL stays up until everything below is released
  WindowPtr window_;
  RendererPtr renderer_;
  TexturePtr source_;  // the screen at its own size
  TexturePtr scaled_;  // the screen at whole multiples
  std::unique_ptr<AudioOutput> audio_;
  bool ready_ = false;
  int maxTextureWidth_ = std::numeric_limits<int>::max();
  int maxTextureHeight_ = std::numeric_limits<int>::max();
  double frameSeconds_ = 1.0 / kFallbackRefreshHz;
  Uint64 startCounter_ = 0;
  double counterHz_ = 1.0;
  std::uint64_t presentedChanges_ = 0;
  bool redraw_ = true;
  double lastPresent_ = -1.0;
  double titleNoticeEnds_ = 0.0;  // 0: no notice in the title
};

bool displayNamed() {
  // An explicit SDL_VIDEODRIVER is the user's choice of display and is left to SDL to judge.
  return environmentSet("DISPLAY") || environmentSet("WAYLAND_DISPLAY") || environmentSet("SDL_VIDEODRIVER");
}

}  // namespace

std::unique_ptr<runtime::Backend> open(const Options& options, std::string& whyNot) {
  if (!displayNamed()) {
    whyNot =
        "chidon: no display available (neither DISPLAY nor WAYLAND_DISPLAY is set); use --headless to play "
        "scripted games without a window";
    return nullptr;
  }
  auto backend = std::make_unique<SdlBackend>(options, whyNot);
  if (!backend->ready()) return nullptr;
  return backend;
}

void showUntilDismissed(runtime::Backend& backend) {
  if (auto* window = dynamic_cast<SdlBackend*>(&backend)) window->showUntilDismissed();
}

}  // namespace platform::sdl
