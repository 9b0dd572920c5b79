#include "platform/headless/headless_backend.h"

#include <cmath>
#include <utility>

#include "platform/common/screenshot.h"
#include "runtime/machine.h"
#include "runtime/program.h"
#include "runtime/speaker_state.h"

namespace platform::headless {

HeadlessBackend::HeadlessBackend(std::vector<ScriptEvent> events) : events_(std::move(events)) {}

double HeadlessBackend::nextDue() const {
  if (next_ >= events_.size() || keyWaiting_) return runtime::kForever;
  return lastKeyTaken_ + events_[next_].offsetSeconds;
}

void HeadlessBackend::runDueEvents() {
  // The game may have emptied the buffer some other way; the key is no longer waiting then.
  if (runtime::machine().keys.empty()) keyWaiting_ = false;
  for (double due = nextDue(); std::isfinite(due) && due <= now_; due = nextDue()) {
    const ScriptEvent& event = events_[next_++];
    if (event.kind == ScriptEvent::Kind::Key) {
      runtime::machine().keys.push_back(event.key);
      keyWaiting_ = true;
    } else {
      takeShot(event.file);
    }
  }
}

void HeadlessBackend::takeShot(const std::string& file) {
  const runtime::Result<void> saved = saveScreenshot(file, runtime::machine().video);
  if (!saved) shotErrors_.push_back(saved.error());
}

void HeadlessBackend::waitUntil(double untilSeconds, bool wakeOnKey) {
  for (;;) {
    runDueEvents();
    if (wakeOnKey && !runtime::machine().keys.empty()) return;
    if (!(now_ < untilSeconds)) return;  // also ends a wait of NaN
    const double due = nextDue();
    if (std::isfinite(due) && due <= untilSeconds) {
      now_ = due;
      continue;
    }
    if (std::isfinite(untilSeconds)) {
      now_ = untilSeconds;
      return;
    }
    // Waiting forever, and the script has nothing left (its last shots were taken on the way here).
    if (!wakeOnKey) throw runtime::ProgramEnd{runtime::Ending::Error, "internal: a wait without end"};
    throw runtime::ProgramEnd{runtime::Ending::ScriptEnded, {}};
  }
}

void HeadlessBackend::keyTaken() {
  keyWaiting_ = false;
  lastKeyTaken_ = now_;
}

std::int64_t HeadlessBackend::audioPosition() {
  return std::llround(now_ * runtime::kSampleRate);
}

}  // namespace platform::headless
