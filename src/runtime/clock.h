#pragma once

namespace chidon::Clock {

// Seconds since midnight.
double seconds();
// Returns after the given seconds, or at once when a key waits or is pressed; the key stays waiting.
void sleep(double seconds);

}  // namespace chidon::Clock
