#pragma once
// Turns the speaker's timeline into sound: the square wave the timer chip would make (divisor
// 1193182 / f, rounded), phase kept across equal tones, each edge a band-limited step (so that nothing
// above the sampling limit folds back into what is heard), a 120 Hz high-pass and a low-pass near
// 4.5 kHz. The SDL audio callback and the headless WAV writer both pull from here.

#include <array>
#include <cstdint>
#include <span>

#include "runtime/speaker_state.h"
#include "runtime/synth_step.h"

namespace chidon::runtime {

class SpeakerSynth {
 public:
  // How long the sound takes to die away at the end of a WAV file or when the window's game ends: 5 ms.
  static constexpr std::int64_t kFadeSamples = kSampleRate / 200;

  // A sound output that opens after the timeline has begun starts its synth at the sample it plays first.
  explicit SpeakerSynth(std::int64_t startSample = 0);

  // Renders the next out.size() samples of the timeline (mono, kSampleRate) and drops the segments
  // that lie wholly behind. volume 0..1; 0 renders silence but still advances.
  void render(SpeakerState& speaker, std::span<std::int16_t> out, float volume);
  std::int64_t position() const { return position_; }

  // The sound fades to silence over the next samples (a half cosine) and stays silent after them, so that
  // it ends without a click wherever the wave stands.
  void fadeOut(std::int64_t samples);
  // The fade has been rendered to its end.
  bool faded() const { return fadeDone_ >= fadeLength_; }

 private:
  // Puts a band-limited step of height into the samples to come; it lies afterEdge (0 to 1) of a sample
  // before the next one.
  void addStep(double height, double afterEdge);

  const StepResidual* residual_ = nullptr;
  std::int64_t position_ = 0;
  double phase_ = 0;  // where the wave stands in its cycle, 0 to 1; high in the first half
  double lastFrequencyHz_ = 0;
  double gain_ = 0;  // ramps in and out at the ends of tones so that they start and stop without a click
  std::array<double, kStepTaps> corrections_{};  // what the steps still add to the next samples, a ring
  std::size_t nextCorrection_ = 0;
  std::size_t samplesSinceStep_ = kStepTaps;  // once kStepTaps, the ring holds nothing
  double highPassState_ = 0;
  double highPassInput_ = 0;
  double lowPassState_ = 0;
  std::int64_t fadeLength_ = 0;
  std::int64_t fadeDone_ = -1;  // samples of the fade rendered; -1 while the sound is not fading
};

}  // namespace chidon::runtime
