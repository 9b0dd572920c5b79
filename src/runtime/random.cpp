#include "runtime/random.h"

#include <cstdint>
#include <cstring>

#include "runtime/machine.h"

namespace chidon {

// A 24-bit linear congruential generator: each step takes the state to state * 0xFD43FD + 0xC39EC3,
// kept to its low 24 bits, and the number drawn is the state over 2^24. Cheap and repeatable, with a full
// period of 2^24: every state comes round once before any repeats (the multiplier is 1 mod 4 and the
// increment odd).
namespace Random {
namespace {

constexpr std::uint32_t kMultiplier = 0xFD43FD;
constexpr std::uint32_t kIncrement = 0xC39EC3;
constexpr std::uint32_t kMask = 0xFFFFFF;

}  // namespace

void seed(double x) {
  runtime::Machine& m = runtime::machine();
  if (m.seedOverride) x = *m.seedOverride;
  if (x == 0) x = 0;  // -0 seeds like 0
  if (m.watchers.seeded) m.watchers.seeded(x);
  // Every bit of the value takes part, so nearby seeds such as 1 and 2, or 0.25 and 0.5, differ.
  std::uint64_t bits = 0;
  std::memcpy(&bits, &x, sizeof bits);
  bits ^= bits >> 33;
  bits *= 0xFF51AFD7ED558CCDull;
  bits ^= bits >> 33;
  bits *= 0xC4CEB9FE1A85EC53ull;
  bits ^= bits >> 33;
  m.randomState = static_cast<std::uint32_t>(bits ^ (bits >> 24) ^ (bits >> 48)) & kMask;
}

double next() {
  std::uint32_t& state = runtime::machine().randomState;
  state = (state * kMultiplier + kIncrement) & kMask;
  return static_cast<double>(state) / static_cast<double>(kMask + 1);
}

}  // namespace Random

}  // namespace chidon
