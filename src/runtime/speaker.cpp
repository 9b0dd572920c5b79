#include "runtime/speaker.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <string>

#include "runtime/backend.h"
#include "runtime/machine.h"
#include "runtime/music.h"
#include "runtime/output/quote.h"
#include "runtime/program.h"

namespace chidon::Speaker {
namespace {

using runtime::kSampleRate;

// Seconds as whole samples; the fraction left over is carried into the next note so that thousands of
// short tones add up to exactly their total length.
std::int64_t takeSamples(runtime::SpeakerState& speaker, double seconds) {
  // The longest tone the speaker takes is 65535 ticks, an hour; longer ones are cut to that.
  constexpr double kLongestSeconds = 65535 / kTicksPerSecond;
  const double exact = std::clamp(seconds, 0.0, kLongestSeconds) * kSampleRate + speaker.fractionalSamples;
  const double whole = std::floor(exact);
  speaker.fractionalSamples = exact - whole;
  return static_cast<std::int64_t>(whole);
}

// Makes room for one more note: the queue holds kSpeakerQueueNotes notes that have not finished sounding.
void waitForRoom(runtime::SpeakerState& speaker) {
  runtime::Backend& b = runtime::backend();
  for (;;) {
    const std::int64_t position = b.audioPosition();
    while (!speaker.noteEnds.empty() && speaker.noteEnds.front() <= position) speaker.noteEnds.pop_front();
    if (speaker.noteEnds.size() < static_cast<std::size_t>(runtime::kSpeakerQueueNotes)) return;
    b.waitForAudio(speaker.noteEnds.front());
  }
}

void log(runtime::SpeakerState& speaker, double queued, std::int64_t start, double hz, std::int64_t samples) {
  if (!speaker.toneLog) return;
  speaker.toneLog(runtime::ToneLogEntry{queued, runtime::secondsOfSamples(start), hz,
                                        runtime::secondsOfSamples(samples)});
}

// One note of the queue: a tone (or pause) and, after it, the articulation's silence. Returns where the
// note ends on the timeline.
std::int64_t queueNote(double hz, double soundSeconds, double silenceSeconds, bool logSilence) {
  runtime::SpeakerState& speaker = runtime::machine().speaker;
  const std::int64_t soundSamples = takeSamples(speaker, soundSeconds);
  const std::int64_t silenceSamples = takeSamples(speaker, silenceSeconds);
  waitForRoom(speaker);

  runtime::Backend& b = runtime::backend();
  const double queued = b.now();
  // After the queue has run dry the note starts now, not back where the timeline ended.
  const std::int64_t start = std::max(speaker.endSample, b.audioPosition());
  const std::int64_t end = start + soundSamples + silenceSamples;
  if (end > start) {
    const std::lock_guard<std::mutex> lock(speaker.mutex);
    if (soundSamples > 0) speaker.segments.push_back({start, start + soundSamples, hz});
    if (silenceSamples > 0) speaker.segments.push_back({start + soundSamples, end, 0});
  }
  speaker.endSample = end;
  if (end > start) speaker.noteEnds.push_back(end);

  log(speaker, queued, start, hz, soundSamples);
  if (logSilence) log(speaker, queued, start + soundSamples, 0, silenceSamples);
  return end;
}

// A frequency the speaker can make, or 0 (a pause) for anything that is not a frequency.
double usableFrequency(double hz) {
  return (std::isfinite(hz) && hz > 0) ? hz : 0.0;
}

}  // namespace

void tone(double frequencyHz, float ticks) {
  const double seconds = std::isfinite(ticks) ? static_cast<double>(ticks) / kTicksPerSecond : 0.0;
  const std::int64_t end = queueNote(usableFrequency(frequencyHz), seconds, 0, false);
  if (!runtime::machine().speaker.music.background) runtime::backend().waitForAudio(end);
}

void play(std::string_view music) {
  runtime::SpeakerState& speaker = runtime::machine().speaker;
  const runtime::Result<std::vector<runtime::MusicNote>> notes = runtime::parseMusic(music, speaker.music);
  if (!notes) errorReport("music", runtime::quoted(music) + ": " + notes.error());
  std::int64_t end = speaker.endSample;
  for (const runtime::MusicNote& note : *notes) {
    end = queueNote(note.frequencyHz, note.soundSeconds, note.silenceSeconds, note.silenceSeconds > 0);
  }
  if (!speaker.music.background) runtime::backend().waitForAudio(end);
}

}  // namespace chidon::Speaker
