// A long game: right and wrong answers take turns for each player, with stakes that make them cancel,
// so nobody wins and every four rounds both scores are back at 150. It must end as scripted, and the
// program's peak memory must not grow with the number of rounds (measured as the processes' peak
// resident memory, a long game against a short one). Under the sanitizers, whose allocator keeps freed
// memory for a while, a shorter game is played and only its ending is checked.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "fixtures/child_process.h"
#include "fixtures/data_set.h"
#include "fixtures/headless_run.h"

namespace chidon {

namespace {

// Whether the address sanitizer is on: gcc defines __SANITIZE_ADDRESS__, clang answers __has_feature.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CHIDON_ADDRESS_SANITIZER
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(CHIDON_ADDRESS_SANITIZER)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

struct Soak {
  fixtures::ChildRun run;
  fixtures::JsonObject state;
};

std::vector<Soak> play(const std::string& data, const std::vector<int>& rounds) {
  fixtures::TempDir out("soak");
  std::vector<std::vector<std::string>> commands;
  for (std::size_t i = 0; i < rounds.size(); ++i) {
    const std::string keys = out.file("keys-" + std::to_string(i) + ".txt");
    std::ofstream(keys) << fixtures::balancedGame(rounds[i]);
    commands.push_back({fixtures::chidonExecutable(), "--headless", "--data", data, "--keys", keys, "--seed",
                        "3", "--state", out.file("state-" + std::to_string(i) + ".json")});
  }
  std::vector<Soak> soaks;
  fixtures::ChildOptions options;
  options.watchdogSeconds = 600;
  options.fixedAddresses = true;
  const std::vector<fixtures::ChildRun> runs = fixtures::runChildren(commands, options);
  for (std::size_t i = 0; i < runs.size(); ++i) {
    std::ifstream in(out.file("state-" + std::to_string(i) + ".json"));
    const runtime::Result<fixtures::JsonObject> state =
        fixtures::parseFlatJson(std::string(std::istreambuf_iterator<char>(in), {}));
    soaks.push_back({runs[i], state ? *state : fixtures::JsonObject{}});
  }
  return soaks;
}

void expectEndedAsScripted(const Soak& soak, int rounds) {
  ASSERT_FALSE(soak.run.timedOut) << rounds << " rounds";
  ASSERT_TRUE(soak.run.exited) << rounds << " rounds: signal " << soak.run.signal << "\n" << soak.run.errors;
  EXPECT_EQ(soak.run.exitCode, 0) << soak.run.errors;
  EXPECT_EQ(soak.run.errors, "");
  ASSERT_EQ(soak.state.count("ending"), 1u) << rounds << " rounds: no state";
  EXPECT_EQ(soak.state.at("ending").text, "farewell") << "Esc at the stake after the last round";
  EXPECT_EQ(soak.state.at("rightScore").number, 150) << "every player's wins and losses cancel";
  EXPECT_EQ(soak.state.at("leftScore").number, 150);
  EXPECT_EQ(soak.state.at("mapCached").number, 1) << "the map topic was played";
}

TEST(Soak, ALongGameEndsAsScriptedInTheMemoryOfAShortOne) {
  const fixtures::TempDir dataDir("soak-data");
  const std::string data = fixtures::writeDataSet(dataDir.path());
  const int shortRounds = kSanitized ? 20 : 200;
  const int longRounds = kSanitized ? 200 : 2000;
  const std::vector<Soak> soaks = play(data, {shortRounds, longRounds});
  expectEndedAsScripted(soaks[0], shortRounds);
  expectEndedAsScripted(soaks[1], longRounds);
  if (kSanitized) return;
  const long shortPeak = soaks[0].run.peakKilobytes;
  const long longPeak = soaks[1].run.peakKilobytes;
  RecordProperty("peakKilobytesShort", std::to_string(shortPeak));
  RecordProperty("peakKilobytesLong", std::to_string(longPeak));
  EXPECT_GT(shortPeak, 0);
  EXPECT_LE(longPeak * 100, shortPeak * 105) << "peak memory of " << longRounds << " rounds " << longPeak
                                             << " KB against " << shortPeak << " KB for " << shortRounds;
}

}  // namespace

}  // namespace chidon
