#include "runtime/clock.h"

#include "runtime/backend.h"
#include "runtime/machine.h"

namespace chidon::Clock {

double seconds() {
  return runtime::backend().timeOfDay();
}

void sleep(double seconds) {
  if (!runtime::machine().keys.empty()) return;
  runtime::Backend& b = runtime::backend();
  // A negative or undefined length is no wait at all, but still lets arrived keys in.
  const double length = seconds > 0 ? seconds : 0.0;
  b.waitUntil(b.now() + length, true);
}

}  // namespace chidon::Clock
