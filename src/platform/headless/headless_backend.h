#pragma once
// The backend of headless runs: a virtual clock that moves only while the game waits, jumping straight to
// the next event (a scripted key's arrival, a scheduled shot, the end of the wait), so a scripted game
// runs in milliseconds and the same script gives the same run every time. The clock counts whole samples
// of the speaker's timeline, as the machine does.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/headless/sound_outputs.h"
#include "runtime/backend.h"
#include "script/script_schedule.h"

namespace chidon::platform::headless {

class HeadlessBackend : public runtime::Backend {
 public:
  // Plays a checked script, reading its events as they fall due; sound is where the speaker's sound goes
  // as the clock moves (by default nowhere).
  explicit HeadlessBackend(script::CheckedKeyScript script, HeadlessSound sound = {});
  // Events made elsewhere (a fuzzer's keys, a test's), played as they stand.
  explicit HeadlessBackend(std::vector<script::ScriptEvent> events = {}, HeadlessSound sound = {});

  double now() override { return runtime::secondsOfSamples(nowSample_); }
  double timeOfDay() override { return now(); }  // the day starts at midnight
  // Ends the run with Ending::ScriptEnded when the game waits forever for a key and the script has no key
  // left (after taking the shots still due), and with Ending::Signal once a signal was caught
  // (runtime::SignalCatcher).
  void waitUntil(double untilSeconds, bool wakeOnKey) override;
  void waitForAudio(std::int64_t sample) override { waitUntilSample(sample, false); }
  void keyTaken() override { schedule_.keyTaken(nowSample_); }
  std::int64_t audioPosition() override;

  // One line for each script shot that could not be saved.
  const std::vector<std::string>& shotErrors() const { return schedule_.shotErrors(); }
  // Plays the rest of the speaker's timeline into the sound output and completes it.
  runtime::Result<void> finishSound();

 private:
  void waitUntilSample(std::int64_t untilSample, bool wakeOnKey);

  script::ScriptSchedule schedule_;
  std::int64_t nowSample_ = 0;
  HeadlessSound sound_;
};

}  // namespace chidon::platform::headless
