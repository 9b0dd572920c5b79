// The speaker's sound: how clean the synth's square wave is (its worst alias line against the
// fundamental, over steady tones across the range the game plays) and how fast it renders.
#include <benchmark/benchmark.h>

#include <cmath>

#include "fixtures/sound_spectrum.h"

namespace chidon {

namespace {

using fixtures::AliasLine;

// Steady tones a twelfth of an octave apart from 130 Hz to 3.5 kHz, the range of the game's tones.
void BM_SynthAliasing(benchmark::State& state) {
  constexpr double kLowestHz = 130;
  constexpr double kHighestHz = 3500;
  const int steps = static_cast<int>(std::ceil(12 * std::log2(kHighestHz / kLowestHz)));
  AliasLine worst;
  for (auto _ : state) {
    for (int i = 0; i <= steps; ++i) {
      const AliasLine alias = fixtures::worstAliasLine(
          kLowestHz * std::pow(kHighestHz / kLowestHz, static_cast<double>(i) / steps));
      if (alias.dbc > worst.dbc) worst = alias;
    }
  }
  state.counters["worst_dbc"] = worst.dbc;
  state.counters["tone_hz"] = worst.toneHz;
  state.counters["alias_hz"] = worst.aliasHz;
}
BENCHMARK(BM_SynthAliasing)->Name("sound:aliasing")->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace chidon
