/*
 * Plays script events in order through one cursor, next_, timing each from the last key the game
 * took. runDue delivers a key and then holds back all later events until keyTaken, or a buffer
 * found empty, clears keyWaiting_.
 */
#include "platform/headless/script_schedule.h"

#include <algorithm>
#include <utility>

#include "platform/common/screenshot.h"
#include "runtime/backend.h"
#include "runtime/machine.h"

namespace platform::headless {

ScriptSchedule::ScriptSchedule(std::vector<ScriptEvent> events) : events_(std::move(events)) {}

std::int64_t ScriptSchedule::nextDue() const {
  if (finished() || keyWaiting_) return runtime::kNeverSample;
  return runtime::laterSample(lastKeyTaken_, runtime::samplesOfSeconds(events_[next_].offsetSeconds));
}

void ScriptSchedule::runDue(std::int64_t nowSample) {
  // The game may have emptied the buffer some other way; the key is no longer waiting then.
  if (runtime::machine().keys.empty()) keyWaiting_ = false;
  // The due time is worked out again after each event: a delivered key turns it into kNeverSample
  // and ends the loop, while several due shots are taken in one call.
  for (std::int64_t due = nextDue(); due != runtime::kNeverSample && due <= nowSample; due = nextDue()) {
    const ScriptEvent& event = events_[next_++];
    if (event.kind == ScriptEvent::Kind::Key) {
      keyWaiting_ = true;
      ++keysDelivered_;
      runtime::deliverKey(event.key, runtime::KeySource::Script);
    } else {
      // A failed save is only recorded; next_ has already moved on, so the shot is not tried
      // again.
      const runtime::Result<void> saved = saveScreenshot(event.file, runtime::machine().video);
      if (!saved) shotErrors_.push_back(saved.error());
    }
  }
}

void ScriptSchedule::keyTaken(std::int64_t nowSample) {
  keyWaiting_ = false;
  lastKeyTaken_ = nowSample;
}

std::size_t ScriptSchedule::keyCount() const {
  return static_cast<std::size_t>(std::count_if(events_.begin(), events_.end(), [](const ScriptEvent& event) {
    return event.kind == ScriptEvent::Kind::Key;
  }));
}

}  // namespace platform::headless
