#pragma once
// How the page's sound is made: the speaker's own samples, by the same synth and on the same 48 kHz
// timeline as the window's, handed to the browser a little ahead of its audio clock in blocks that follow
// one another sample for sample. The audio clock paces the tone queue as the window's audio device does.
// Until the browser lets the page make sound (the first key or click), the timeline plays on in real
// time, silently. Pure rules, without the browser, so they can be checked on their own.

#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/speaker_state.h"
#include "runtime/synth.h"

namespace chidon::platform::web {

inline constexpr double kSoundLeadSeconds = 0.15;    // sound is made this far ahead of the audio clock
inline constexpr double kSoundMarginSeconds = 0.03;  // after a silence, sound starts this far ahead of it
inline constexpr double kSoundTailSeconds = 0.05;    // the synth rings out this long after the timeline

// A stretch of sound for the browser: samples of the timeline from firstSample on, to be played from
// startSeconds on the audio clock.
struct SoundBlock {
  std::int64_t firstSample = 0;
  double startSeconds = 0;
  std::vector<std::int16_t> samples;
};

class SoundSchedule {
 public:
  // Brings the sound up to date at nowSeconds on the backend's clock, with the browser's audio clock at
  // clockSeconds (nothing while the page may make no sound). Returns the sound due to be handed over.
  std::optional<SoundBlock> update(double nowSeconds, std::optional<double> clockSeconds,
                                   runtime::SpeakerState& speaker);

  // Where the sound made so far ends: the next tone starts there, and the tone queue is paced by it.
  std::int64_t position() const { return position_; }

  // Seconds after the last update by which the next is due; runtime::kForever while nothing sounds.
  double secondsUntilUpdate() const { return untilUpdateSeconds_; }

 private:
  // The synth starts afresh at sample: what was due before it and was not made is dropped.
  void restartAt(std::int64_t sample, runtime::SpeakerState& speaker);

  bool sounding_ = false;          // the browser's audio clock runs
  std::int64_t originSample_ = 0;  // the sample that plays at originSeconds_ on the audio clock
  double originSeconds_ = 0;
  std::int64_t position_ = 0;
  double untilUpdateSeconds_ = 0;
  runtime::SpeakerSynth synth_;
};

}  // namespace chidon::platform::web
