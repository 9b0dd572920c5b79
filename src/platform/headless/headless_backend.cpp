#include "platform/headless/headless_backend.h"

#include <utility>

#include "runtime/machine.h"
#include "runtime/program.h"
#include "runtime/signals.h"

namespace chidon::platform::headless {

HeadlessBackend::HeadlessBackend(script::CheckedKeyScript script, HeadlessSound sound)
    : schedule_(std::move(script)), sound_(std::move(sound)) {}

HeadlessBackend::HeadlessBackend(std::vector<script::ScriptEvent> events, HeadlessSound sound)
    : schedule_(std::move(events)), sound_(std::move(sound)) {}

void HeadlessBackend::waitUntil(double untilSeconds, bool wakeOnKey) {
  waitUntilSample(runtime::samplesOfSeconds(untilSeconds), wakeOnKey);
}

void HeadlessBackend::waitUntilSample(std::int64_t untilSample, bool wakeOnKey) {
  for (;;) {
    // A signal ends the run between two events, where the game stands still.
    runtime::endIfSignalled();
    schedule_.runDue(nowSample_);
    if (wakeOnKey && !runtime::machine().keys.empty()) return;
    if (nowSample_ >= untilSample) return;
    const std::int64_t due = schedule_.nextDue();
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

std::int64_t HeadlessBackend::audioPosition() {
  sound_.reach(runtime::machine().speaker, nowSample_);
  return nowSample_;
}

runtime::Result<void> HeadlessBackend::finishSound() {
  return sound_.finish(runtime::machine().speaker);
}

}  // namespace chidon::platform::headless
