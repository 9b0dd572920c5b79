// How much faster than real time a scripted game plays headless: the counter virtual_s is the virtual
// time played per second of real time.
#include <benchmark/benchmark.h>

#include <string>

#include "fixtures/data_set.h"
#include "fixtures/headless_run.h"

namespace {

// Two rounds of each kind, then everything staked and no answer until the score falls to 0: the victory
// animation's 2310 tones and the farewell's sweeps included.
constexpr const char* kScript =
    "n abc<enter> xyz<enter> +8 "
    "10<enter> 1 +1 2 +4 10<enter> 2 +1 1 +4 "  // 140 and 170
    "10<enter> 3 +1 1 +4 10<enter> 4 +1 2 +4 "  // 160 and 190
    "160<enter> 1 +12 +12 x +8 x";

void BM_HeadlessGame(benchmark::State& state) {
  fixtures::TempDir data("bench-data");
  fixtures::writeDataSet(data.path());
  double virtualSeconds = 0;
  for (auto _ : state) {
    fixtures::HeadlessRun run = fixtures::runHeadless(data.path(), kScript);
    if (run.ending() != "farewell") {
      state.SkipWithError(("the game did not reach the farewell screen: " + run.errors).c_str());
      return;
    }
    virtualSeconds += run.number("time");
  }
  state.counters["virtual_s"] = benchmark::Counter(virtualSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessGame)->Unit(benchmark::kMillisecond);

}  // namespace
