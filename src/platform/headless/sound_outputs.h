#pragma once
// What a headless run makes of its sound: the tone log (--tones), and the speaker's output, which goes
// into a WAV file as the virtual clock moves (--wav) or nowhere. Either way what has sounded leaves the
// timeline, so a run's memory stays the same however long the game.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/result.h"
#include "runtime/speaker_state.h"

namespace chidon::platform::headless {

// One line per tone or pause: queued time, start time, Hz (0 for a pause), seconds, separated by blanks.
std::string formatToneLog(const std::vector<runtime::ToneLogEntry>& entries);

class HeadlessSound {
 public:
  // The sound goes nowhere: the timeline is dropped as the clock passes it.
  HeadlessSound();
  // The sound is rendered into a mono 16-bit WAV file at runtime::kSampleRate, the whole timeline from
  // its start to the end of the last queued note; the file grows beside path and takes its place at
  // finish() (runtime::OutputFile).
  static HeadlessSound intoWav(std::string path);
  ~HeadlessSound();
  HeadlessSound(HeadlessSound&&) noexcept;
  HeadlessSound& operator=(HeadlessSound&&) noexcept;

  // The clock has reached sample: what sounded before it is written or dropped.
  void reach(runtime::SpeakerState& speaker, std::int64_t sample);
  // Plays the rest of the timeline, its last samples fading to silence so that the file ends without a
  // click, and completes the file. The failure names the file and says why; path is then as it was.
  runtime::Result<void> finish(runtime::SpeakerState& speaker);

 private:
  struct Wav;
  std::unique_ptr<Wav> wav_;  // none: the sound goes nowhere
};

}  // namespace chidon::platform::headless
