#pragma once
// When a key script's events fall due, on whatever clock plays it: the headless backend's virtual one,
// or the window's real time during a replay, counted in whole samples of the machine's timeline. A key is due
// its offset after the game took the key before it (after the start, for the first), and never while the key
// before it still waits in the buffer; a shot is due the same way and is taken at the first moment the game
// waits at or after that.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "script/key_script.h"

namespace chidon::script {

class ScriptSchedule {
 public:
  // What becomes of the script's shots: taken, or passed over (a replay writes no files).
  enum class Shots { Taken, PassedOver };

  // Plays a checked script, reading its events from its text one at a time as they fall due, so that a
  // long script costs its text and no more.
  explicit ScriptSchedule(CheckedKeyScript script, Shots shots = Shots::Taken);
  // Plays events made elsewhere (a fuzzer's keys, a test's), as they stand.
  explicit ScriptSchedule(std::vector<ScriptEvent> events = {});
  // The reader looks at the text kept here.
  ScriptSchedule(const ScriptSchedule&) = delete;
  ScriptSchedule& operator=(const ScriptSchedule&) = delete;

  // The next event's due sample on the machine's timeline; runtime::kNeverSample while a scripted key
  // waits in the buffer, or when no event is left.
  std::int64_t nextDue() const;
  // Delivers the keys (through runtime::deliverKey, as the script's) and takes the shots that are due at
  // nowSample, in script order.
  void runDue(std::int64_t nowSample);
  // The game took a key at nowSample: what the next event's offset counts from.
  void keyTaken(std::int64_t nowSample);
  // Drops the events still to come.
  void stop() { next_.reset(); }

  bool finished() const { return !next_.has_value(); }
  std::size_t keysDelivered() const { return keysDelivered_; }
  std::size_t keyCount() const { return keyCount_; }

  // One line for each shot that could not be saved.
  const std::vector<std::string>& shotErrors() const { return shotErrors_; }

 private:
  // The event after the ones read so far: the given events first, then the text's; nothing at the end.
  std::optional<ScriptEvent> read();

  CheckedKeyScript script_;
  KeyScriptReader reader_{script_.text, script_.name};
  std::vector<ScriptEvent> given_;
  std::size_t nextGiven_ = 0;
  std::size_t keyCount_ = 0;
  std::optional<ScriptEvent> next_;  // the event to come, read ahead for its due time
  std::size_t keysDelivered_ = 0;
  std::int64_t lastKeyTaken_ = 0;
  bool keyWaiting_ = false;  // a scripted key lies in the buffer and the game has not taken it yet
  std::vector<std::string> shotErrors_;
  Shots shots_ = Shots::Taken;
};

}  // namespace chidon::script
