#include "runtime/keyboard.h"

#include <cstdint>

#include "runtime/backend.h"
#include "runtime/machine.h"

namespace chidon {

namespace Keyboard {
namespace {

Text takeKey() {
  runtime::Machine& m = runtime::machine();
  const std::uint8_t key = m.keys.front();
  m.keys.pop_front();
  runtime::Backend& b = runtime::backend();
  b.keyTaken();
  if (m.watchers.keyTaken) m.watchers.keyTaken(key, b.now());
  return Text(1, static_cast<char>(key));
}

}  // namespace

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
  if (source == KeySource::Player && m.watchers.admitPlayerKey && !m.watchers.admitPlayerKey(key)) return;
  m.keys.push_back(key);
  if (m.watchers.keyArrived) m.watchers.keyArrived(key, backend().now());
}

}  // namespace runtime

}  // namespace chidon
