#include "platform/sdl/audio_output.h"

#include <dlfcn.h>

#include <cstdlib>
#include <iostream>
#include <mutex>

#include "platform/sdl/sdl_api.h"
#include "platform/sdl/sdl_error.h"
#include "runtime/machine.h"
#include "runtime/program.h"

namespace chidon::platform::sdl {
namespace {

constexpr int kAudioBufferSamples = 1024;  // about 21 ms at 48 kHz
constexpr int kFadePollMs = 2;
constexpr int kLongestFadeWaitMs = 500;  // a few buffers' time, with room for a busy machine

AudioOutput* liveAudio = nullptr;  // the open sound output, for the exit guard below

void stopLiveAudio() {
  if (liveAudio != nullptr) liveAudio->stop();
}

void warnNoDevice() {
  std::cerr << runtime::withProgramName("no sound device (SDL: " + sdlError() + "); playing silently")
            << '\n';
}

void SDLCALL fillFromTimeline(void* output, Uint8* stream, int bytes) {
  static_cast<AudioOutput*>(output)->fill(std::span<std::int16_t>(
      reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(bytes) / sizeof(std::int16_t)));
}

// ALSA prints its reasons on standard error while SDL tries it, eight lines on a machine without a sound
// card before our own one. While the device opens, its error handler (snd_lib_error_set_handler, taken
// from the library if the system has it, so the program needs no ALSA) says nothing; SDL's error says why.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                                  const char* format, ...);
void quietAlsa(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/,
               const char* /*format*/, ...) {}

class QuietAlsa {
 public:
  QuietAlsa() : library_(dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL)) {
    if (library_ != nullptr)
      setHandler_ = reinterpret_cast<SetHandler>(dlsym(library_, "snd_lib_error_set_handler"));
    if (setHandler_ != nullptr) setHandler_(&quietAlsa);
  }
  ~QuietAlsa() {
    if (setHandler_ != nullptr) setHandler_(nullptr);  // ALSA's own again
    if (library_ != nullptr) dlclose(library_);
  }
  QuietAlsa(const QuietAlsa&) = delete;
  QuietAlsa& operator=(const QuietAlsa&) = delete;

 private:
  using SetHandler = int (*)(AlsaErrorHandler handler);
  void* library_ = nullptr;
  SetHandler setHandler_ = nullptr;
};

}  // namespace

AudioOutput::AudioOutput(bool muted) : muted_(muted) {
  // exit() from inside a library (Xlib does so on a fatal X error) destroys the machine without
  // unwinding to us; a handler registered after the machine was made runs before that and stops the
  // audio thread first.
  static const bool guarded = std::atexit(&stopLiveAudio) == 0;
  (void)guarded;
  liveAudio = this;
  const QuietAlsa quiet;
  if (sdl().SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    warnNoDevice();
    return;
  }
  subsystem_ = true;
  SDL_AudioSpec wanted{};
  wanted.freq = runtime::kSampleRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = kAudioBufferSamples;
  wanted.callback = &fillFromTimeline;
  wanted.userdata = this;
  SDL_AudioSpec got{};
  // No changes allowed: SDL converts to whatever the device plays, the synth always makes 48 kHz mono.
  device_ = sdl().SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
  if (device_ == 0) {
    warnNoDevice();
    return;
  }
  blockSeconds_ = got.freq > 0 ? static_cast<double>(got.samples) / got.freq : 0.0;
  sdl().SDL_PauseAudioDevice(device_, 0);
}

AudioOutput::~AudioOutput() {
  stop();
  if (subsystem_) sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
  liveAudio = nullptr;
}

void AudioOutput::stop() {
  if (device_ == 0) return;
  // The callback fades the sound out and says when the fade has played; a device that stalls is closed
  // all the same after a while.
  closing_.store(true);
  for (int waitedMs = 0; !faded_.load() && waitedMs < kLongestFadeWaitMs; waitedMs += kFadePollMs) {
    sdl().SDL_Delay(kFadePollMs);
  }
  sdl().SDL_CloseAudioDevice(device_);
  device_ = 0;
}

std::int64_t AudioOutput::position(double nowSeconds) {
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

double AudioOutput::nextMoveSeconds(std::uint64_t startCounter, double counterHz) const {
  const std::uint64_t last = lastFillCounter_.load();
  if (device_ == 0 || last < startCounter) return 0.0;
  return static_cast<double>(last - startCounter) / counterHz + blockSeconds_;
}

void AudioOutput::fill(std::span<std::int16_t> out) {
  // Asked for more after the fade's last samples: those have gone to the device.
  if (fading_ && synth_.faded()) faded_.store(true);
  if (closing_.load() && !fading_) {
    synth_.fadeOut(runtime::SpeakerSynth::kFadeSamples);
    fading_ = true;
  }
  const float volume = muted_.load() ? 0.0f : static_cast<float>(volumePercent_.load()) / 100.0f;
  synth_.render(runtime::machine().speaker, out, volume);
  position_.store(synth_.position());
  lastFillCounter_.store(sdl().SDL_GetPerformanceCounter());
}

}  // namespace chidon::platform::sdl
