#pragma once
// The backend of headless runs: a virtual clock that moves only while the game waits, jumping straight to
// the next event (a scripted key's arrival, a scheduled shot, the end of the wait), so a scripted game
// runs in milliseconds and the same script gives the same run every time.

#include <string>
#include <vector>

#include "platform/headless/script_schedule.h"
#include "runtime/backend.h"

namespace platform::headless {

class HeadlessBackend : public runtime::Backend {
 public:
  explicit HeadlessBackend(std::vector<ScriptEvent> events = {});

  double now() override { return now_; }
  double timeOfDay() override { return now_; }  // the day starts at midnight
  // Ends the run with Ending::ScriptEnded when the game waits forever for a key and the script has no key
  // left (after taking the shots still due).
  void waitUntil(double untilSeconds, bool wakeOnKey) override;
  void keyTaken() override { schedule_.keyTaken(now_); }
  std::int64_t audioPosition() override;

  // One line for each script shot that could not be saved.
  const std::vector<std::string>& shotErrors() const { return schedule_.shotErrors(); }

 private:
  ScriptSchedule schedule_;
  double now_ = 0;
};

}  // namespace platform::headless
