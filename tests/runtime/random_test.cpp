/*
 * Checks the random number generator against its recurrence, its seeding and the spread of its
 * draws. Each test makes a TestBackend first, which puts a fresh machine in place, and the
 * generator's state is read from that machine.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "runtime/machine.h"
#include "runtime/random.h"
#include "test_backend.h"

namespace chidon {

namespace {

std::vector<double> draws(double seed, int count) {
  Random::seed(seed);
  std::vector<double> values;
  for (int i = 0; i < count; ++i) values.push_back(Random::next());
  return values;
}

TEST(RandomTest, DrawsFollowThe24BitGenerator) {
  TestBackend backend;
  Random::seed(12345);
  for (int i = 0; i < 1000; ++i) {
    const std::uint32_t state = runtime::machine().randomState;
    ASSERT_LE(state, 0xFFFFFFu);
    // The product may wrap at 32 bits without harm, since just the low 24 bits are kept. Dividing
    // by 2^24 is exact in a double, so the draw can be compared for equality.
    const std::uint32_t following = (state * 0xFD43FDu + 0xC39EC3u) & 0xFFFFFFu;
    ASSERT_EQ(Random::next(), following / 16777216.0);
  }
}

TEST(RandomTest, TheSameSeedRepeatsAndDifferentSeedsDiffer) {
  TestBackend backend;
  const double seeds[] = {0, 1, 2, -1, 0.5, 0.25, 12345, 43200.5, 86399.99, 1e300};
  std::set<std::vector<double>> sequences;
  for (double seed : seeds) {
    const std::vector<double> first = draws(seed, 8);
    EXPECT_EQ(draws(seed, 8), first) << seed;
    sequences.insert(first);
  }
  EXPECT_EQ(sequences.size(), std::size(seeds));
}

TEST(RandomTest, DrawsAreSpreadOverTheUnitInterval) {
  TestBackend backend;
  int buckets[10] = {};
  const int count = 100000;
  for (double value : draws(7, count)) {
    ASSERT_GE(value, 0.0);
    ASSERT_LT(value, 1.0);
    ++buckets[static_cast<int>(value * 10)];
  }
  for (int n : buckets) EXPECT_NEAR(n, count / 10.0, count / 100.0);
}

TEST(RandomTest, TheSeedOverrideReplacesTheSeed) {
  TestBackend backend;
  // Drawn before the override is set, so this is what seed 7 gives by itself.
  const std::vector<double> seven = draws(7, 5);
  runtime::machine().seedOverride = 7;
  EXPECT_EQ(draws(1, 5), seven);
  EXPECT_EQ(draws(86000, 5), seven);
}

}  // namespace

}  // namespace chidon
