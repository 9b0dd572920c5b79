// How much faster than real time a scripted game plays headless: the counter virtual_s is the virtual
// time played per second of real time.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "fixtures/data_set.h"
#include "fixtures/headless_run.h"

namespace chidon {

namespace {

// Two rounds of each kind, then everything staked and no answer until the score falls to 0: the victory
// animation's 2310 tones and the farewell's sweeps included.
constexpr const char* kScript =
    "n abc<enter> xyz<enter> +8 "
    "10<enter> 1 +1 2 +4 10<enter> 2 +1 1 +4 "  // 140 and 170
    "10<enter> 3 +1 1 +4 10<enter> 4 +1 2 +4 "  // 160 and 190
    "160<enter> 1 +12 +12 x +8 x";

// The game played headless with args ("OUT/" in them is a directory of the benchmark's own); virtual_s is
// the virtual time played a real second.
void playGames(benchmark::State& state, const std::vector<std::string>& args) {
  fixtures::TempDir data("bench-data");
  fixtures::writeDataSet(data.path());
  fixtures::TempDir out("bench-out");
  fixtures::RunOptions options;
  for (const std::string& arg : args)
    options.extraArgs.push_back(arg.rfind("OUT/", 0) == 0 ? out.file(arg.substr(4)) : arg);
  double virtualSeconds = 0;
  for (auto _ : state) {
    fixtures::HeadlessRun run = fixtures::runHeadless(data.path(), kScript, options);
    if (run.ending() != "farewell") {
      state.SkipWithError(("the game did not reach the farewell screen: " + run.errors).c_str());
      return;
    }
    virtualSeconds += run.number("time");
  }
  state.counters["virtual_s"] = benchmark::Counter(virtualSeconds, benchmark::Counter::kIsRate);
}

void BM_HeadlessGame(benchmark::State& state) {
  playGames(state, {});
}
BENCHMARK(BM_HeadlessGame)->Unit(benchmark::kMillisecond);

// The same game filmed (--video) and recorded (--record): what the GIF's frames cost against the game.
void BM_HeadlessGameFilmedAndRecorded(benchmark::State& state) {
  playGames(state, {"--video", "OUT/game.gif", "--record", "OUT/game.keys"});
}
BENCHMARK(BM_HeadlessGameFilmedAndRecorded)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace chidon
