#pragma once
// The speaker part of the machine: a queue of at most 32 notes on a sample-exact timeline at 48 kHz.
// The game's thread appends; the sound output (an SDL audio thread, or the headless WAV writer) renders
// from the same timeline, so access to the segments goes through the mutex.

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>

#include "runtime/time_base.h"

namespace chidon::runtime {

inline constexpr int kSpeakerQueueNotes = 32;

// One stretch of the timeline: a square wave of frequencyHz, or silence when frequencyHz is 0.
struct ToneSegment {
  std::int64_t startSample = 0;
  std::int64_t endSample = 0;
  double frequencyHz = 0;
};

// What the tone log records for each tone or pause handed to the speaker.
struct ToneLogEntry {
  double queuedSeconds = 0;
  double startSeconds = 0;
  double frequencyHz = 0;  // 0 for a pause
  double durationSeconds = 0;
};

struct MusicSettings {
  int tempo = 120;  // quarter notes a minute
  int octave = 4;
  int length = 4;  // default note length, 1 a whole note
  enum class Articulation { Normal, Legato, Staccato } articulation = Articulation::Normal;
  bool background = false;  // MB: queue and go on; MF: wait until the music has played
};

struct SpeakerState {
  std::mutex mutex;                   // guards segments for the audio thread
  std::deque<ToneSegment> segments;   // timeline not yet rendered by the sound output
  std::deque<std::int64_t> noteEnds;  // end sample of each queued note: the queue's occupancy
  std::int64_t endSample = 0;         // where the timeline ends now
  double fractionalSamples = 0;       // carried so that durations never drift
  MusicSettings music;
  std::function<void(const ToneLogEntry&)> toneLog;  // set by the headless backend for --tones
};

}  // namespace chidon::runtime
