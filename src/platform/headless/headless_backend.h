#pragma once
// The backend of headless runs: a virtual clock that moves only while the game waits, jumping straight to
// the next event (a scripted key's arrival, a scheduled shot, the end of the wait), so a scripted game
// runs in milliseconds and the same script gives the same run every time.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/headless/key_script.h"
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
  void keyTaken() override;
  std::int64_t audioPosition() override;

  // One line for each script shot that could not be saved.
  const std::vector<std::string>& shotErrors() const { return shotErrors_; }

 private:
  // The next event's due time, or infinity while the key before it waits in the buffer or none is left.
  double nextDue() const;
  // Delivers the keys and takes the shots that are due now, in script order.
  void runDueEvents();
  void takeShot(const std::string& file);

  std::vector<ScriptEvent> events_;
  std::size_t next_ = 0;
  double now_ = 0;
  double lastKeyTaken_ = 0;  // what the offsets of the events after the last taken key count from
  bool keyWaiting_ = false;  // a scripted key lies in the buffer and the game has not taken it yet
  std::vector<std::string> shotErrors_;
};

}  // namespace platform::headless
