#include "script/replay.h"

#include <iostream>
#include <utility>

#include "runtime/machine.h"
#include "runtime/program.h"

namespace chidon::script {
namespace {

constexpr std::uint8_t kEscape = 27;

}  // namespace

ReplayBackend::ReplayBackend(runtime::Backend& window, CheckedKeyScript script)
    : ForwardingBackend(window), schedule_(std::move(script), ScriptSchedule::Shots::PassedOver) {
  runtime::machine().watchers.admitPlayerKey = [this](std::uint8_t key) { return admit(key); };
}

ReplayBackend::~ReplayBackend() {
  runtime::machine().watchers.admitPlayerKey = nullptr;
}

bool ReplayBackend::admit(std::uint8_t key) {
  if (!replaying()) return true;
  if (key != kEscape) return false;
  stopped_ = true;
  told_ = true;
  std::cerr << runtime::withProgramName("replay stopped after " + std::to_string(schedule_.keysDelivered()) +
                                        " of " + std::to_string(schedule_.keyCount()) +
                                        " keys; the players go on from here")
            << '\n';
  schedule_.stop();
  return false;
}

void ReplayBackend::runDue(bool wakeOnKey) {
  schedule_.runDue(runtime::samplesOfSeconds(now()));
  // Said once the game waits for a key the script no longer gives; a game that ends on the script's
  // last key was never the players'.
  if (!told_ && schedule_.finished() && wakeOnKey && runtime::machine().keys.empty()) {
    told_ = true;
    std::cerr << runtime::withProgramName("the replay has come to its end; the players go on from here")
              << '\n';
  }
}

void ReplayBackend::waitUntil(double untilSeconds, bool wakeOnKey) {
  // The window waits at least once, so it lets its events in and shows its frames as it always does.
  for (;;) {
    runDue(wakeOnKey);
    const std::int64_t dueSample = schedule_.nextDue();
    const double due =
        dueSample == runtime::kNeverSample ? runtime::kForever : runtime::secondsOfSamples(dueSample);
    inner().waitUntil(due < untilSeconds ? due : untilSeconds, wakeOnKey);
    if (wakeOnKey && !runtime::machine().keys.empty()) return;
    if (!(now() < untilSeconds)) {
      runDue(wakeOnKey);
      return;
    }
  }
}

void ReplayBackend::keyTaken() {
  schedule_.keyTaken(runtime::samplesOfSeconds(now()));
  inner().keyTaken();
}

}  // namespace chidon::script
