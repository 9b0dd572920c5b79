#include "platform/web/sound_schedule.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <span>

#include "runtime/backend.h"

namespace chidon::platform::web {
namespace {

using runtime::kSampleRate;

std::int64_t samplesIn(double seconds) {
  return std::llround(seconds * kSampleRate);
}

}  // namespace

void SoundSchedule::restartAt(std::int64_t sample, runtime::SpeakerState& speaker) {
  synth_ = runtime::SpeakerSynth(sample);
  position_ = sample;
  const std::lock_guard<std::mutex> lock(speaker.mutex);
  while (!speaker.segments.empty() && speaker.segments.front().endSample <= sample)
    speaker.segments.pop_front();
}

std::optional<SoundBlock> SoundSchedule::update(double nowSeconds, std::optional<double> clockSeconds,
                                                runtime::SpeakerState& speaker) {
  untilUpdateSeconds_ = runtime::kForever;
  if (!clockSeconds) {
    // No sound: the timeline plays on in real time and what lies behind is dropped.
    sounding_ = false;
    restartAt(std::max(position_, samplesIn(nowSeconds)), speaker);
    return std::nullopt;
  }
  if (!sounding_) {
    // The audio clock starts: the sound goes on from where the timeline stands, a margin from now.
    sounding_ = true;
    originSample_ = std::max(position_, samplesIn(nowSeconds));
    originSeconds_ = *clockSeconds + kSoundMarginSeconds;
    restartAt(originSample_, speaker);
  }
  const std::int64_t playing = originSample_ + samplesIn(*clockSeconds - originSeconds_);
  const std::int64_t earliest = playing + samplesIn(kSoundMarginSeconds);
  const bool quiet = position_ >= speaker.endSample + samplesIn(kSoundTailSeconds);
  // Quiet, the sound moves on with the clock without being made; sounding, it starts again where the
  // clock is if the page fell behind (what could not be played in time is dropped).
  if (position_ < (quiet ? earliest : playing)) restartAt(earliest, speaker);
  if (quiet) return std::nullopt;

  std::optional<SoundBlock> block;
  const std::int64_t target = playing + samplesIn(kSoundLeadSeconds);
  if (position_ < target) {
    block =
        SoundBlock{position_, originSeconds_ + static_cast<double>(position_ - originSample_) / kSampleRate,
                   std::vector<std::int16_t>(static_cast<std::size_t>(target - position_))};
    synth_.render(speaker, std::span<std::int16_t>(block->samples), 1.0F);
    position_ = target;
  }
  // Again when half the lead is left.
  untilUpdateSeconds_ =
      std::max(0.0, static_cast<double>(position_ - playing) / kSampleRate - kSoundLeadSeconds / 2);
  return block;
}

}  // namespace chidon::platform::web
