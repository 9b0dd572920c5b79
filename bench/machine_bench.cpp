// The machine's heavy services. audio_s: seconds of speaker sound rendered per second (how far ahead of
// real time the synth runs). Pictures and drawing have benchmarks of their own.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "runtime/machine.h"
#include "runtime/synth.h"

namespace chidon {

namespace {

void BM_SynthRender(benchmark::State& state) {
  runtime::SpeakerState speaker;
  runtime::SpeakerSynth synth;
  std::vector<std::int16_t> buffer(1024);
  std::int64_t rendered = 0;
  for (auto _ : state) {
    if (speaker.segments.size() < 4) {
      // Keep a stream of short tones ahead, as the game's sweeps and effects are.
      std::int64_t start = std::max(speaker.endSample, synth.position());
      for (int i = 0; i < 64; ++i) {
        const std::int64_t end = start + 900;
        speaker.segments.push_back({start, end, 140.0 + 134.0 * (i % 20)});
        start = end;
      }
      speaker.endSample = start;
    }
    synth.render(speaker, buffer, 1.0F);
    rendered += static_cast<std::int64_t>(buffer.size());
  }
  state.counters["audio_s"] =
      benchmark::Counter(static_cast<double>(rendered) / runtime::kSampleRate, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SynthRender);

}  // namespace

}  // namespace chidon
