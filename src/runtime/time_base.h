#pragma once
// The machine's one timeline: whole samples of the speaker's output at 48 kHz, counted from the start
// of the run. Seconds appear only where the world outside speaks them (the game's Clock, the tone log,
// the state's time, a backend's real clock); whole samples never stop counting the way a double's
// seconds do once they are large.

#include <cmath>
#include <cstdint>
#include <limits>

namespace chidon::runtime {

inline constexpr int kSampleRate = 48000;
// A time that is never reached: what a wait without an end waits for.
inline constexpr std::int64_t kNeverSample = std::numeric_limits<std::int64_t>::max();

constexpr double secondsOfSamples(std::int64_t samples) {
  return static_cast<double>(samples) / kSampleRate;
}

// The sample nearest to seconds; infinity and anything beyond the count's range are kNeverSample (or 0
// below), NaN is 0.
inline std::int64_t samplesOfSeconds(double seconds) {
  constexpr double kLastSeconds = 1e14;  // three million years: far inside the count's range
  if (!(seconds > 0)) return 0;
  if (seconds >= kLastSeconds) return kNeverSample;
  return std::llround(seconds * kSampleRate);
}

// a + b, held at kNeverSample instead of running over.
constexpr std::int64_t laterSample(std::int64_t a, std::int64_t b) {
  return b > 0 && a > kNeverSample - b ? kNeverSample : a + b;
}

}  // namespace chidon::runtime
