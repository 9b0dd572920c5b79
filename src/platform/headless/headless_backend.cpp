#include "platform/headless/headless_backend.h"

#include <utility>

#include "platform/common/screenshot.h"
#include "runtime/machine.h"
#include "runtime/program.h"

namespace platform::headless {

HeadlessBackend::HeadlessBackend(std::vector<ScriptEvent> events, HeadlessSound sound)
    : events_(std::move(events)), sound_(std::move(sound)) {}

std::int64_t HeadlessBackend::nextDue() const {
  if (next_ >= events_.size() || keyWaiting_) return runtime::kNeverSample;
  return runtime::laterSample(lastKeyTaken_, runtime::samplesOfSeconds(events_[next_].offsetSeconds));
}

void HeadlessBackend::runDueEvents() {
  // The game may have emptied the buffer some other way; the key is no longer waiting then.
  if (runtime::machine().keys.empty()) keyWaiting_ = false;
  for (std::int64_t due = nextDue(); due != runtime::kNeverSample && due <= nowSample_; due = nextDue()) {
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
  waitUntilSample(runtime::samplesOfSeconds(untilSeconds), wakeOnKey);
}

void HeadlessBackend::waitUntilSample(std::int64_t untilSample, bool wakeOnKey) {
  for (;;) {
    runDueEvents();
    if (wakeOnKey && !runtime::machine().keys.empty()) return;
    if (nowSample_ >= untilSample) return;
    const std::int64_t due = nextDue();
    if (due <= untilSample && due != runtime::kNeverSample) {
      nowSample_ = due;
      continue;
    }
    if (untilSample != runtime::kNeverSample) {
      nowSample_ = untilSample;
      return;
    }
    // Waiting forever, and the script has nothing left (its last shots were taken on the way here).
    if (!wakeOnKey) throw runtime::ProgramEnd{runtime::Ending::Error, "internal: a wait without end"};
    throw runtime::ProgramEnd{runtime::Ending::ScriptEnded, {}};
  }
}

void HeadlessBackend::keyTaken() {
  keyWaiting_ = false;
  lastKeyTaken_ = nowSample_;
}

std::int64_t HeadlessBackend::audioPosition() {
  sound_.reach(runtime::machine().speaker, nowSample_);
  return nowSample_;
}

runtime::Result<void> HeadlessBackend::finishSound() {
  return sound_.finish(runtime::machine().speaker);
}

}  // namespace platform::headless
