#include "runtime/synth.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <numbers>

namespace chidon::runtime {
namespace {

constexpr double kTimerHz = 1193182.0;
constexpr double kHighPassHz = 120.0;
constexpr double kLowPassHz = 4500.0;
constexpr double kLevel = 0.2 * 32767.0;  // modest: the filters' overshoot stays well below full scale
constexpr double kGainStep = 1.0 / 96.0;  // 2 ms from silence to full level
constexpr double kHighestHz = kSampleRate / 2.0;
// Below this a filter's state is nothing that can be heard: it is cleared, so that silence costs nothing
// and the filters never reach the slow subnormal numbers.
constexpr double kInaudible = 1e-12;
constexpr std::size_t kRingMask = kStepTaps - 1;
static_assert((kStepTaps & kRingMask) == 0, "the ring of corrections is a power of two long");

// The frequency the timer chip makes for f: its input clock divided by a whole 16-bit divisor.
double timerFrequency(double hz) {
  const double divisor = std::clamp(std::round(kTimerHz / hz), 1.0, 65535.0);
  return kTimerHz / divisor;
}

// What sounds from sample onwards, and up to which sample that holds (limited to end).
struct Run {
  double frequencyHz = 0;
  std::int64_t end = 0;
};

Run runAt(SpeakerState& speaker, std::int64_t sample, std::int64_t end) {
  const std::lock_guard<std::mutex> lock(speaker.mutex);
  // Rendering only moves forward: what lies wholly behind is done with.
  std::deque<ToneSegment>& segments = speaker.segments;
  while (!segments.empty() && segments.front().endSample <= sample) segments.pop_front();
  if (segments.empty()) return {0, end};
  const ToneSegment& s = segments.front();
  if (s.startSample > sample) return {0, std::min(end, s.startSample)};  // a gap in the timeline
  return {s.frequencyHz, std::min(end, s.endSample)};
}

double audible(double state) {
  return std::abs(state) < kInaudible ? 0.0 : state;
}

}  // namespace

SpeakerSynth::SpeakerSynth(std::int64_t startSample) : residual_(&stepResidual()), position_(startSample) {}

void SpeakerSynth::fadeOut(std::int64_t samples) {
  if (fadeDone_ >= 0) return;
  fadeLength_ = std::max<std::int64_t>(samples, 0);
  fadeDone_ = 0;
}

void SpeakerSynth::addStep(double height, double afterEdge) {
  const double at = afterEdge * kStepPhases;
  const auto column = std::min(static_cast<std::size_t>(at), kStepPhases - 1);
  const double fraction = at - static_cast<double>(column);
  const double* row = residual_->values.data() + column;
  for (std::size_t k = 0; k < kStepTaps; ++k, row += kStepPhases + 1) {
    corrections_[(nextCorrection_ + k) & kRingMask] += height * (row[0] + fraction * (row[1] - row[0]));
  }
  samplesSinceStep_ = 0;
}

void SpeakerSynth::render(SpeakerState& speaker, std::span<std::int16_t> out, float volume) {
  const double highPassA = 1.0 / (1.0 + 2.0 * std::numbers::pi * kHighPassHz / kSampleRate);
  const double lowPassB = 1.0 - std::exp(-2.0 * std::numbers::pi * kLowPassHz / kSampleRate);
  const double scale = kLevel * std::clamp(static_cast<double>(volume), 0.0, 1.0);
  const std::int64_t blockEnd = position_ + static_cast<std::int64_t>(out.size());

  std::size_t i = 0;
  while (position_ < blockEnd) {
    const Run run = runAt(speaker, position_, blockEnd);
    const bool sounding = run.frequencyHz > 0;
    double hz = 0;
    if (sounding) {
      hz = timerFrequency(run.frequencyHz);
      // An equal pitch goes on where its cycle was, as the chip would. A new pitch after silence starts
      // its cycle afresh; one straight after another tone keeps the phase, so the change makes no click.
      if (hz != lastFrequencyHz_ && gain_ == 0) phase_ = 0;
      lastFrequencyHz_ = hz;
    }
    // In a pause the last wave fades out under the ramp; pitches above what can be sampled are silent.
    const double waveHz = sounding ? hz : lastFrequencyHz_;
    const double target = (sounding && hz < kHighestHz) ? 1.0 : 0.0;
    const bool waving = waveHz > 0 && waveHz < kHighestHz;
    const double dt = waveHz / kSampleRate;

    for (; position_ < run.end; ++position_, ++i) {
      const bool still = gain_ == 0 && target == 0;  // the wave makes nothing, its phase waits
      const bool settled =
          samplesSinceStep_ >= kStepTaps && highPassInput_ == 0 && highPassState_ == 0 && lowPassState_ == 0;
      if (faded() || (still && settled)) {
        // Nothing sounds, and nothing will until the next tone: the rest of the run is silence.
        const auto n = static_cast<std::size_t>(run.end - position_);
        std::fill_n(out.begin() + static_cast<std::ptrdiff_t>(i), n, std::int16_t{0});
        if (fadeDone_ >= 0) fadeDone_ = std::min(fadeLength_, fadeDone_ + (run.end - position_));
        i += n;
        position_ = run.end;
        break;
      }
      double x = corrections_[nextCorrection_];
      corrections_[nextCorrection_] = 0;
      nextCorrection_ = (nextCorrection_ + 1) & kRingMask;
      ++samplesSinceStep_;
      if (!still) {
        x += phase_ < 0.5 ? gain_ : -gain_;
        const double nextGain =
            target > gain_ ? std::min(target, gain_ + kGainStep) : std::max(target, gain_ - kGainStep);
        if (waving) {
          // The edges between this sample and the next: each a step of twice the level it lands at.
          const double nextPhase = phase_ + dt;
          if (phase_ < 0.5 && nextPhase >= 0.5) addStep(-2 * nextGain, 1 - (0.5 - phase_) / dt);
          if (nextPhase >= 1.0) addStep(2 * nextGain, 1 - (1.0 - phase_) / dt);
          phase_ = nextPhase >= 1.0 ? nextPhase - 1.0 : nextPhase;
        }
        gain_ = nextGain;
      }
      highPassState_ = audible(highPassA * (highPassState_ + x - highPassInput_));
      highPassInput_ = x;
      lowPassState_ = audible(lowPassState_ + lowPassB * (highPassState_ - lowPassState_));
      double y = lowPassState_ * scale;
      if (fadeDone_ >= 0) {
        ++fadeDone_;
        const double left = static_cast<double>(fadeLength_ - fadeDone_) / static_cast<double>(fadeLength_);
        y *= 0.5 - 0.5 * std::cos(std::numbers::pi * left);
      }
      out[i] = static_cast<std::int16_t>(std::lround(std::clamp(y, -32767.0, 32767.0)));
    }
  }

  const std::lock_guard<std::mutex> lock(speaker.mutex);
  while (!speaker.segments.empty() && speaker.segments.front().endSample <= position_)
    speaker.segments.pop_front();
}

}  // namespace chidon::runtime
