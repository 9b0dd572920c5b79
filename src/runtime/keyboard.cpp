/*
 * Passes keys from the backend to the game through the machine's queue, in order of arrival.
 * deliverKey appends at the back; waitKey and pollKey let the backend run, then takeKey removes
 * the front one. The hint about what the game waits for lives in the same machine.
 */
#include "runtime/keyboard.h"

#include <cstdint>

#include "runtime/backend.h"
#include "runtime/machine.h"

namespace chidon {

namespace Keyboard {
namespace {

// The queue must not be empty, which both callers check first. The hint is cleared before the
// backend and the watcher are told, so they already see no wait.
Text takeKey() {
  runtime::Machine& m = runtime::machine();
  const std::uint8_t key = m.keys.front();
  m.keys.pop_front();
  m.keyWait = {};
  runtime::Backend& b = runtime::backend();
  b.keyTaken();
  if (m.watchers.keyTaken) m.watchers.keyTaken(key, b.now());
  return Text(1, static_cast<char>(key));
}

}  // namespace

void expect(Wait wait, int secondsLeft, int choices) {
  runtime::machine().keyWait = {wait, secondsLeft, choices};
}

KeyWait expected() {
  return runtime::machine().keyWait;
}

std::string_view waitName(Wait wait) {
  switch (wait) {
    case Wait::Nothing:
      return "nothing";
    case Wait::AnyKey:
      return "any-key";
    case Wait::YesNo:
      return "yes-no";
    case Wait::Name:
      return "name";
    case Wait::Stake:
      return "stake";
    case Wait::Topic:
      return "topic";
    case Wait::Answer:
      return "answer";
  }
  return "nothing";
}

bool escapeEnds(Wait wait) {
  return wait == Wait::Stake || wait == Wait::Topic || wait == Wait::Answer;
}

// The queue is looked at again after each wait, so a return without an admitted key just waits on.
Text waitKey() {
  while (runtime::machine().keys.empty()) runtime::backend().waitUntil(runtime::kForever, true);
  return takeKey();
}

Text pollKey() {
  runtime::Backend& b = runtime::backend();
  // A zero-length wait lets the keys that have arrived meanwhile into the buffer.
  b.waitUntil(b.now(), true);
  if (runtime::machine().keys.empty()) return {};
  return takeKey();
}

}  // namespace Keyboard

namespace runtime {

void deliverKey(std::uint8_t key, KeySource source) {
  Machine& m = machine();
  // A refused key is neither queued nor announced to keyArrived. Script keys are not asked about.
  if (source == KeySource::Player && m.watchers.admitPlayerKey && !m.watchers.admitPlayerKey(key)) return;
  m.keys.push_back(key);
  if (m.watchers.keyArrived) m.watchers.keyArrived(key, backend().now());
}

}  // namespace runtime

}  // namespace chidon
