#pragma once
// The one seam between the emulated machine and the world outside it. A backend owns real time or a
// virtual clock, the keys that arrive, the window or the script, and the sound device. It is the only
// virtual interface in the program; keep it small and blocking so a browser backend can map onto it.

#include <cstdint>
#include <limits>

#include "runtime/time_base.h"

namespace chidon::runtime {

inline constexpr double kForever = std::numeric_limits<double>::infinity();

class Backend {
 public:
  virtual ~Backend() = default;

  // Seconds since the run began, on the run's one time base (real under SDL, virtual headless).
  virtual double now() = 0;

  // Seconds since midnight at now(): what the game's clock reads. Headless runs start at midnight.
  virtual double timeOfDay() = 0;

  // Blocks until now() >= untilSeconds or, when wakeOnKey, until a key waits in machine().keys.
  // Keys that arrive meanwhile are appended to machine().keys; the frame is shown if it changed.
  // May end the program by throwing runtime::ProgramEnd (window closed; headless: the key script is used
  // up while the game waits forever for a key).
  virtual void waitUntil(double untilSeconds, bool wakeOnKey) = 0;

  // The game has just taken a key out of the key buffer (headless schedules the next scripted key).
  virtual void keyTaken() {}

  // Speaker samples (at kSampleRate) the sound output has consumed so far: what paces the tone queue.
  virtual std::int64_t audioPosition() = 0;

  // Blocks until audioPosition() has reached sample; keys that arrive meanwhile are appended to
  // machine().keys. This way paces the wait on now(), which real time keeps precise enough; a backend
  // whose clock counts samples itself goes to exactly that sample instead.
  virtual void waitForAudio(std::int64_t sample) {
    for (std::int64_t position = audioPosition(); position < sample; position = audioPosition()) {
      waitUntil(now() + secondsOfSamples(sample - position), false);
    }
  }

  // After an error report: a backend with a window keeps the report showing until the player dismisses
  // it. Without one there is nobody to read it there, and it returns at once.
  virtual void showUntilDismissed() {}
};

// A backend that hands every call on to another: what adds to a backend (a replay, a video) wraps it and
// overrides only what it adds. waitForAudio is not handed on: its pacing runs through this backend's own
// waitUntil, so a wrapper that acts while the game waits sees the speaker's waits too.
class ForwardingBackend : public Backend {
 public:
  explicit ForwardingBackend(Backend& inner) : inner_(inner) {}

  double now() override { return inner_.now(); }
  double timeOfDay() override { return inner_.timeOfDay(); }
  void waitUntil(double untilSeconds, bool wakeOnKey) override { inner_.waitUntil(untilSeconds, wakeOnKey); }
  void keyTaken() override { inner_.keyTaken(); }
  std::int64_t audioPosition() override { return inner_.audioPosition(); }
  void showUntilDismissed() override { inner_.showUntilDismissed(); }

 protected:
  Backend& inner() { return inner_; }

 private:
  Backend& inner_;
};

}  // namespace chidon::runtime
