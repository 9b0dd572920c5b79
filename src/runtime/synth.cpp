#include "runtime/synth.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <numbers>

namespace runtime {
namespace {

constexpr double kTimerHz = 1193182.0;
constexpr double kHighPassHz = 120.0;
constexpr double kLowPassHz = 4500.0;
constexpr double kLevel = 0.2 * 32767.0;  // modest: the filters' overshoot stays well below full scale
constexpr double kGainStep = 1.0 / 96.0;  // 2 ms from silence to full level
constexpr double kHighestHz = kSampleRate / 2.0;

// The frequency the timer chip makes for f: its input clock divided by a whole 16-bit divisor.
double timerFrequency(double hz) {
  const double divisor = std::clamp(std::round(kTimerHz / hz), 1.0, 65535.0);
  return kTimerHz / divisor;
}

// The polynomial correction that band-limits a unit step at phase 0 (t in cycles, dt the step per sample).
double polyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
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

}  // namespace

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
    const double dt = waveHz / kSampleRate;

    for (; position_ < run.end; ++position_, ++i) {
      double wave = 0;
      if (gain_ > 0 || target > 0) {
        if (waveHz > 0 && waveHz < kHighestHz) {
          wave =
              (phase_ < 0.5 ? 1.0 : -1.0) + polyBlep(phase_, dt) - polyBlep(std::fmod(phase_ + 0.5, 1.0), dt);
          phase_ += dt;
          if (phase_ >= 1.0) phase_ -= 1.0;
        }
        gain_ = target > gain_ ? std::min(target, gain_ + kGainStep) : std::max(target, gain_ - kGainStep);
      }
      const double x = wave * gain_;
      highPassState_ = highPassA * (highPassState_ + x - highPassInput_);
      highPassInput_ = x;
      lowPassState_ += lowPassB * (highPassState_ - lowPassState_);
      const double y = std::clamp(lowPassState_ * scale, -32767.0, 32767.0);
      out[i] = static_cast<std::int16_t>(std::lround(y));
    }
  }

  const std::lock_guard<std::mutex> lock(speaker.mutex);
  while (!speaker.segments.empty() && speaker.segments.front().endSample <= position_)
    speaker.segments.pop_front();
}

}  // namespace runtime
