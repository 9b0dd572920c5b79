#pragma once
// The sound device, fed from the speaker's timeline by SDL's audio thread. Without a device the timeline
// runs on real time, so the tone queue keeps its pace, and the game plays silently after one warning.

#include <atomic>
#include <cstdint>
#include <span>

#include "runtime/synth.h"

namespace chidon::platform::sdl {

class AudioOutput {
 public:
  explicit AudioOutput(bool muted);
  // The device stops (and its thread has left the callback) before the machine's timeline can go away.
  // The sound fades out first, so the game's end makes no click.
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  void stop();

  // A device plays the sound; without one the game plays silently.
  bool hasDevice() const { return device_ != 0; }

  // Speaker samples consumed so far; nowSeconds is the run's time, which paces the timeline without a
  // device.
  std::int64_t position(double nowSeconds);

  // The device takes the samples in blocks: when, on the run's clock (seconds since startCounter of SDL's
  // performance counter), position() moves next, as far as the last block tells; 0 without a device,
  // whose position moves all the time.
  double nextMoveSeconds(std::uint64_t startCounter, double counterHz) const;

  bool muted() const { return muted_.load(); }
  void setMuted(bool muted) { muted_.store(muted); }
  int volumePercent() const { return volumePercent_.load(); }
  void setVolumePercent(int percent) { volumePercent_.store(percent); }

  // SDL's audio thread asks for the next samples here.
  void fill(std::span<std::int16_t> out);

 private:
  bool subsystem_ = false;
  std::uint32_t device_ = 0;          // SDL_AudioDeviceID; 0 while none is open
  runtime::SpeakerSynth synth_;       // touched by the audio thread only
  bool fading_ = false;               // the audio thread's own: the fade has begun
  std::atomic<bool> closing_{false};  // the device is to close: the sound fades out
  std::atomic<bool> faded_{false};    // the fade has played: the device can close
  std::atomic<std::int64_t> position_{0};
  std::atomic<std::uint64_t> lastFillCounter_{0};  // SDL's performance counter at the last block; 0 before
  double blockSeconds_ = 0.0;                      // the length of a block the device takes
  std::atomic<bool> muted_{false};
  std::atomic<int> volumePercent_{100};
};

}  // namespace chidon::platform::sdl
