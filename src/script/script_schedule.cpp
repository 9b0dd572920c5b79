/*
 * Plays a list of key and shot events against a sample clock. One event is always read ahead into
 * next_, so nextDue() can tell its time and runDue() can act on it. A delivered key holds back
 * everything behind it, shots included, until keyTaken() reports it or runDue() finds the buffer
 * empty.
 */
#include "script/script_schedule.h"

#include <algorithm>
#include <utility>

#include "platform/common/screenshot.h"
#include "runtime/backend.h"
#include "runtime/machine.h"
#include "runtime/program.h"

namespace chidon::script {

// script_ is declared first, so it is filled before reader_ takes its text and keyCount_ its
// count; the parameter is already moved from.
ScriptSchedule::ScriptSchedule(CheckedKeyScript script, Shots shots)
    : script_(std::move(script)), keyCount_(script_.keyCount), shots_(shots) {
  next_ = read();
}

ScriptSchedule::ScriptSchedule(std::vector<ScriptEvent> events)
    : given_(std::move(events)),
      keyCount_(
          static_cast<std::size_t>(std::count_if(given_.begin(), given_.end(), [](const ScriptEvent& event) {
            return event.kind == ScriptEvent::Kind::Key;
          }))) {
  next_ = read();
}

std::optional<ScriptEvent> ScriptSchedule::read() {
  if (nextGiven_ < given_.size()) return std::move(given_[nextGiven_++]);
  runtime::Result<std::optional<ScriptEvent>> event = reader_.next();
  // A script is checked whole before it is played, so this is a script that was not.
  if (!event) throw runtime::ProgramEnd{runtime::Ending::Error, event.error()};
  return std::move(*event);
}

std::int64_t ScriptSchedule::nextDue() const {
  if (finished() || keyWaiting_) return runtime::kNeverSample;
  // Offsets don't add up across shots: after a key taken at sample 1000, shots with offsets worth
  // 200 and 300 samples fall due at 1200 and 1300.
  return runtime::laterSample(lastKeyTaken_, runtime::samplesOfSeconds(next_->offsetSeconds));
}

void ScriptSchedule::runDue(std::int64_t nowSample) {
  // The game may have emptied the buffer some other way; the key is no longer waiting then.
  if (runtime::machine().keys.empty()) keyWaiting_ = false;
  for (std::int64_t due = nextDue(); due != runtime::kNeverSample && due <= nowSample; due = nextDue()) {
    const ScriptEvent event = std::move(*next_);
    // Reading ahead comes before acting, so a script error here ends the program with this event
    // undelivered.
    next_ = read();
    if (event.kind == ScriptEvent::Kind::Key) {
      // Makes nextDue() give kNeverSample, which stops the loop.
      keyWaiting_ = true;
      ++keysDelivered_;
      runtime::deliverKey(event.key, runtime::KeySource::Script);
    } else if (shots_ == Shots::Taken) {
      const runtime::Result<void> saved = platform::saveScreenshot(event.file, runtime::machine().video);
      if (!saved) shotErrors_.push_back(saved.error());
    }
  }
}

void ScriptSchedule::keyTaken(std::int64_t nowSample) {
  keyWaiting_ = false;
  lastKeyTaken_ = nowSample;
}

}  // namespace chidon::script
