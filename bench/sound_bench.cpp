// The speaker's sound: how clean the synth's square wave is (its worst alias line against the
// fundamental, over steady tones across the range the game plays) and how fast it renders.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <span>
#include <vector>

#include "runtime/synth.h"
#include "runtime/synth_step.h"

namespace {

using runtime::kSampleRate;

constexpr std::size_t kWindow = 65536;  // 1.37 s: lines 0.73 Hz apart
constexpr double kBinHz = static_cast<double>(kSampleRate) / kWindow;
constexpr double kLowestAliasHz = 20;
constexpr double kHighestAliasHz = 16000;
constexpr int kLineBins = 7;    // a line's energy: its bin and seven on each side (the window's main lobe)
constexpr int kGuardBins = 16;  // what stands this close to a harmonic belongs to it

// A steady tone of frequencyHz rendered the way an audio device pulls it, in blocks; the window starts
// half a second in, when the filters have settled.
std::vector<double> steadyTone(double frequencyHz) {
  runtime::SpeakerState speaker;
  const std::int64_t skip = kSampleRate / 2;
  speaker.segments.push_back({0, skip + static_cast<std::int64_t>(kWindow), frequencyHz});
  runtime::SpeakerSynth synth;
  std::vector<std::int16_t> samples(static_cast<std::size_t>(skip) + kWindow);
  for (std::size_t at = 0; at < samples.size(); at += 1024) {
    synth.render(
        speaker,
        std::span<std::int16_t>(samples).subspan(at, std::min<std::size_t>(1024, samples.size() - at)), 1.0F);
  }
  return {samples.begin() + skip, samples.end()};
}

// Power in each bin under a Kaiser window of beta 20: side lobes some 150 dB down, so that the harmonics'
// skirts hide no alias line.
std::vector<double> powerSpectrum(const std::vector<double>& samples) {
  std::vector<std::complex<double>> x(samples.size());
  const double n = static_cast<double>(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double r = 2 * static_cast<double>(i) / n - 1;
    const double w = std::cyl_bessel_i(0.0, 20 * std::sqrt(1 - r * r));
    x[i] = samples[i] * w;
  }
  runtime::fourierTransform(x, false);
  std::vector<double> power(samples.size() / 2);
  for (std::size_t i = 0; i < power.size(); ++i) power[i] = std::norm(x[i]);
  return power;
}

double lineAt(const std::vector<double>& power, std::size_t bin) {
  double sum = 0;
  const std::size_t from = bin > kLineBins ? bin - kLineBins : 0;
  for (std::size_t i = from; i <= std::min(power.size() - 1, bin + kLineBins); ++i) sum += power[i];
  return sum;
}

struct Alias {
  double dbc = -400;  // the worst line that is no harmonic, against the fundamental
  double toneHz = 0;
  double aliasHz = 0;
};

// The worst line between 20 Hz and 16 kHz that does not stand at a harmonic of the tone the chip makes.
Alias worstAlias(double frequencyHz) {
  const double hz = 1193182.0 / std::round(1193182.0 / frequencyHz);
  const std::vector<double> power = powerSpectrum(steadyTone(frequencyHz));
  const double fundamental = lineAt(power, static_cast<std::size_t>(std::lround(hz / kBinHz)));
  std::vector<bool> harmonic(power.size());
  for (double h = hz; h < kSampleRate / 2.0; h += hz) {
    const auto centre = static_cast<std::ptrdiff_t>(std::lround(h / kBinHz));
    for (std::ptrdiff_t i = centre - kGuardBins; i <= centre + kGuardBins; ++i) {
      if (i >= 0 && i < static_cast<std::ptrdiff_t>(power.size()))
        harmonic[static_cast<std::size_t>(i)] = true;
    }
  }
  Alias worst;
  worst.toneHz = hz;
  const auto from = static_cast<std::size_t>(kLowestAliasHz / kBinHz);
  const auto to = static_cast<std::size_t>(kHighestAliasHz / kBinHz);
  for (std::size_t i = from; i <= to; ++i) {
    if (harmonic[i] || power[i] < power[i - 1] || power[i] < power[i + 1]) continue;
    const double dbc = 10 * std::log10(lineAt(power, i) / fundamental);
    if (dbc > worst.dbc) worst = {dbc, hz, static_cast<double>(i) * kBinHz};
  }
  return worst;
}

// Steady tones a twenty-fourth of an octave apart from 130 Hz to 3.5 kHz, the range of the game's tones.
void BM_SynthAliasing(benchmark::State& state) {
  constexpr double kLowestHz = 130;
  constexpr double kHighestHz = 3500;
  const int steps = static_cast<int>(std::ceil(24 * std::log2(kHighestHz / kLowestHz)));
  Alias worst;
  for (auto _ : state) {
    for (int i = 0; i <= steps; ++i) {
      const Alias alias =
          worstAlias(kLowestHz * std::pow(kHighestHz / kLowestHz, static_cast<double>(i) / steps));
      if (alias.dbc > worst.dbc) worst = alias;
    }
  }
  state.counters["worst_dbc"] = worst.dbc;
  state.counters["tone_hz"] = worst.toneHz;
  state.counters["alias_hz"] = worst.aliasHz;
}
BENCHMARK(BM_SynthAliasing)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
