#include "platform/headless/headless_backend.h"

#include <cmath>
#include <utility>

#include "runtime/machine.h"
#include "runtime/program.h"
#include "runtime/speaker_state.h"

namespace platform::headless {

HeadlessBackend::HeadlessBackend(std::vector<ScriptEvent> events) : schedule_(std::move(events)) {}

void HeadlessBackend::waitUntil(double untilSeconds, bool wakeOnKey) {
  for (;;) {
    schedule_.runDue(now_);
    if (wakeOnKey && !runtime::machine().keys.empty()) return;
    if (!(now_ < untilSeconds)) return;  // also ends a wait of NaN
    const double due = schedule_.nextDue();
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

std::int64_t HeadlessBackend::audioPosition() {
  return std::llround(now_ * runtime::kSampleRate);
}

}  // namespace platform::headless
