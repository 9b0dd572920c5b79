#include "platform/headless/script_schedule.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/common/screenshot.h"
#include "runtime/backend.h"
#include "runtime/machine.h"

namespace platform::headless {

ScriptSchedule::ScriptSchedule(std::vector<ScriptEvent> events) : events_(std::move(events)) {}

double ScriptSchedule::nextDue() const {
  if (finished() || keyWaiting_) return runtime::kForever;
  return lastKeyTaken_ + events_[next_].offsetSeconds;
}

void ScriptSchedule::runDue(double nowSeconds) {
  // The game may have emptied the buffer some other way; the key is no longer waiting then.
  if (runtime::machine().keys.empty()) keyWaiting_ = false;
  for (double due = nextDue(); std::isfinite(due) && due <= nowSeconds; due = nextDue()) {
    const ScriptEvent& event = events_[next_++];
    if (event.kind == ScriptEvent::Kind::Key) {
      keyWaiting_ = true;
      ++keysDelivered_;
      runtime::deliverKey(event.key, runtime::KeySource::Script);
    } else {
      const runtime::Result<void> saved = saveScreenshot(event.file, runtime::machine().video);
      if (!saved) shotErrors_.push_back(saved.error());
    }
  }
}

void ScriptSchedule::keyTaken(double nowSeconds) {
  keyWaiting_ = false;
  lastKeyTaken_ = nowSeconds;
}

std::size_t ScriptSchedule::keyCount() const {
  return static_cast<std::size_t>(std::count_if(events_.begin(), events_.end(), [](const ScriptEvent& event) {
    return event.kind == ScriptEvent::Kind::Key;
  }));
}

}  // namespace platform::headless
