#pragma once
// Turns the speaker's timeline into sound: the square wave the timer chip would make (divisor
// 1193182 / f, rounded), phase kept across equal tones, band-limited edges, a 120 Hz high-pass and a
// low-pass near 4.5 kHz. The SDL audio callback and the headless WAV writer both pull from here.

#include <cstdint>
#include <span>

#include "runtime/speaker_state.h"

namespace runtime {

class SpeakerSynth {
 public:
  // A sound output that opens after the timeline has begun starts its synth at the sample it plays first.
  explicit SpeakerSynth(std::int64_t startSample = 0) : position_(startSample) {}

  // Renders the next out.size() samples of the timeline (mono, kSampleRate) and drops the segments
  // that lie wholly behind. volume 0..1; 0 renders silence but still advances.
  void render(SpeakerState& speaker, std::span<std::int16_t> out, float volume);
  std::int64_t position() const { return position_; }

 private:
  std::int64_t position_ = 0;
  double phase_ = 0;
  double lastFrequencyHz_ = 0;
  double highPassState_ = 0;
  double highPassInput_ = 0;
  double lowPassState_ = 0;
  double gain_ = 0;  // ramps in and out at the ends of tones so that they start and stop without a click
};

}  // namespace runtime
