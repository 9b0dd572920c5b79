#pragma once
// --replay: a key script played in real time over the window's backend. Each key arrives at its delay as
// the script's timing rule gives it, so a recorded game can be watched as it was played, with its sound.
// Its shots are passed over: a recording comes from others, and writes no file of the one who watches it.
// Meanwhile the player's keys are kept out, all but Esc, which stops the replay and leaves the game to the
// players from where it stands; the window's own keys never reach the game and go on working. When the script
// is used up, the players' keys count again.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/backend.h"
#include "script/script_schedule.h"

namespace chidon::script {

class ReplayBackend : public runtime::ForwardingBackend {
 public:
  // Watches the player's keys from now on, until it goes.
  ReplayBackend(runtime::Backend& window, CheckedKeyScript script);
  ~ReplayBackend() override;
  ReplayBackend(const ReplayBackend&) = delete;
  ReplayBackend& operator=(const ReplayBackend&) = delete;

  void waitUntil(double untilSeconds, bool wakeOnKey) override;
  void keyTaken() override;

 private:
  bool replaying() const { return !stopped_ && !schedule_.finished(); }
  // Whether a key the player typed reaches the game.
  bool admit(std::uint8_t key);
  // Delivers what is due, and says once on standard error when the game waits for the players' keys.
  void runDue(bool wakeOnKey);

  ScriptSchedule schedule_;
  bool stopped_ = false;
  bool told_ = false;
};

}  // namespace chidon::script
