#pragma once
// What a headless run writes of its sound: the tone log (--tones) and the speaker's output as a WAV file
// (--wav).

#include <string>
#include <vector>

#include "runtime/speaker_state.h"

namespace platform::headless {

// One line per tone or pause: queued time, start time, Hz (0 for a pause), seconds, separated by blanks.
std::string formatToneLog(const std::vector<runtime::ToneLogEntry>& entries);

// The whole timeline of the speaker, from its start to the end of the last queued note, rendered as mono
// 16-bit PCM at runtime::kSampleRate.
std::vector<std::int16_t> renderTimeline(runtime::SpeakerState& speaker);

// A mono 16-bit WAV file at runtime::kSampleRate.
std::string wavFile(const std::vector<std::int16_t>& samples);

}  // namespace platform::headless
