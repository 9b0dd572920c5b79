#pragma once
// When a key script's events fall due, on whatever clock plays it: the headless backend's virtual one,
// or the window's real time during a replay, counted in whole samples of the machine's timeline. A key is due
// its offset after the game took the key before it (after the start, for the first), and never while the key
// before it still waits in the buffer; a shot is due the same way and is taken at the first moment the game
// waits at or after that.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/headless/key_script.h"

namespace platform::headless {

class ScriptSchedule {
 public:
  explicit ScriptSchedule(std::vector<ScriptEvent> events = {});

  // The next event's due sample on the machine's timeline; runtime::kNeverSample while a scripted key
  // waits in the buffer, or when no event is left.
  std::int64_t nextDue() const;
  // Delivers the keys (through runtime::deliverKey, as the script's) and takes the shots that are due at
  // nowSample, in script order.
  void runDue(std::int64_t nowSample);
  // The game took a key at nowSample: what the next event's offset counts from.
  void keyTaken(std::int64_t nowSample);
  // Drops the events still to come.
  void stop() { next_ = events_.size(); }

  bool finished() const { return next_ >= events_.size(); }
  std::size_t keysDelivered() const { return keysDelivered_; }
  std::size_t keyCount() const;

  // One line for each shot that could not be saved.
  const std::vector<std::string>& shotErrors() const { return shotErrors_; }

 private:
  std::vector<ScriptEvent> events_;
  std::size_t next_ = 0;
  std::size_t keysDelivered_ = 0;
  std::int64_t lastKeyTaken_ = 0;
  bool keyWaiting_ = false;  // a scripted key lies in the buffer and the game has not taken it yet
  std::vector<std::string> shotErrors_;
};

}  // namespace platform::headless
