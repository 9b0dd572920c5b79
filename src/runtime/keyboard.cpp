#include "runtime/keyboard.h"

#include <cstdint>

#include "runtime/backend.h"
#include "runtime/machine.h"

namespace Keyboard {
namespace {

Text takeKey() {
  std::deque<std::uint8_t>& keys = runtime::machine().keys;
  const std::uint8_t key = keys.front();
  keys.pop_front();
  runtime::backend().keyTaken();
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
