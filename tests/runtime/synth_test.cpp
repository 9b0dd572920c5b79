#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "fixtures/sound_spectrum.h"
#include "runtime/synth.h"
#include "runtime/synth_step.h"

namespace chidon {

namespace {

using runtime::kSampleRate;
using runtime::SpeakerState;
using runtime::SpeakerSynth;

std::vector<std::int16_t> render(SpeakerState& speaker, SpeakerSynth& synth, int samples, float volume = 1) {
  std::vector<std::int16_t> out(static_cast<std::size_t>(samples), 12345);
  // In blocks of an audio callback's size, so the segments are crossed at block edges too.
  for (int at = 0; at < samples; at += 512) {
    const int n = std::min(512, samples - at);
    synth.render(
        speaker,
        std::span<std::int16_t>(out).subspan(static_cast<std::size_t>(at), static_cast<std::size_t>(n)),
        volume);
  }
  return out;
}

// Sample i of s.
std::int16_t at(const std::vector<std::int16_t>& s, int i) {
  return s[static_cast<std::size_t>(i)];
}

int zeroCrossings(const std::vector<std::int16_t>& s, int from, int to) {
  int n = 0;
  for (int i = from + 1; i < to; ++i) n += (at(s, i - 1) < 0) != (at(s, i) < 0) ? 1 : 0;
  return n;
}

int peak(const std::vector<std::int16_t>& s, int from, int to) {
  int p = 0;
  for (int i = from; i < to; ++i) p = std::max(p, std::abs(static_cast<int>(at(s, i))));
  return p;
}

TEST(SynthTest, A440ToneHasTheTimerChipsFrequencyAtAModestLevel) {
  SpeakerState speaker;
  speaker.segments.push_back({0, kSampleRate, 440});
  SpeakerSynth synth;
  const auto out = render(speaker, synth, kSampleRate);
  // The chip divides 1193182 Hz by round(1193182 / 440) = 2712: 439.97 Hz, two crossings a cycle.
  const double hz = 1193182.0 / 2712;
  const int from = kSampleRate / 10, to = kSampleRate * 9 / 10;
  EXPECT_NEAR(zeroCrossings(out, from, to), 2 * hz * 0.8, 2);
  EXPECT_GT(peak(out, from, to), 2000);
  EXPECT_LT(peak(out, 0, kSampleRate), 32767 / 2);
  EXPECT_EQ(synth.position(), kSampleRate);
  EXPECT_TRUE(speaker.segments.empty()) << "a rendered segment is dropped";
}

TEST(SynthTest, SilenceAndVolumeZeroRenderZeros) {
  struct Case {
    const char* rule;
    double hz;
    float volume;
  };
  const Case cases[] = {{"a pause", 0, 1}, {"a tone at volume 0", 440, 0}, {"nothing queued", -1, 1}};
  for (const Case& c : cases) {
    SpeakerState speaker;
    if (c.hz >= 0) speaker.segments.push_back({0, 4800, c.hz});
    SpeakerSynth synth;
    const auto out = render(speaker, synth, 4800, c.volume);
    EXPECT_EQ(peak(out, 0, 4800), 0) << c.rule;
    EXPECT_EQ(synth.position(), 4800) << c.rule;
    EXPECT_TRUE(speaker.segments.empty()) << c.rule;
  }
}

TEST(SynthTest, EqualTonesContinueTheirPhase) {
  SpeakerState whole, split;
  whole.segments.push_back({0, 9600, 523.25});
  split.segments.push_back({0, 3001, 523.25});
  split.segments.push_back({3001, 9600, 523.25});
  SpeakerSynth a, b;
  EXPECT_EQ(render(whole, a, 9600), render(split, b, 9600));
}

TEST(SynthTest, ToneChangesStartsAndStopsMakeNoClicks) {
  SpeakerState speaker;
  speaker.segments.push_back({4800, 9600, 440});    // starts after silence
  speaker.segments.push_back({9600, 14400, 660});   // another pitch straight after
  speaker.segments.push_back({14400, 19200, 0});    // a pause
  speaker.segments.push_back({24000, 28800, 330});  // after a gap in the timeline
  SpeakerSynth synth;
  const auto out = render(speaker, synth, 38400);
  // The largest step between samples inside a steady tone is what an edge of the wave makes; at the
  // joints the step must not be larger.
  int steadyStep = 0, step = 0;
  for (int i = 6000; i < 9000; ++i) steadyStep = std::max(steadyStep, std::abs(at(out, i) - at(out, i - 1)));
  for (int i = 1; i < 38400; ++i) step = std::max(step, std::abs(at(out, i) - at(out, i - 1)));
  EXPECT_GT(steadyStep, 0);
  EXPECT_LE(step, steadyStep * 11 / 10);
  EXPECT_EQ(peak(out, 0, 4800), 0) << "silence before the first tone";
  EXPECT_LT(peak(out, 18000, 19200), 100) << "the pause has died away";
  EXPECT_LT(peak(out, 36000, 38400), 100) << "the end has died away";
}

TEST(SynthTest, SteadyTonesHaveNoAliasLineWithin70DbOfTheirFundamental) {
  // Each edge is a band-limited step, so what lies above the sampling limit does not fold back into what
  // is heard: from the lowest tones the game plays to the highest (the bench sweeps the whole range).
  for (const double hz : {130.0, 440.0, 1500.0, 2600.0, 3500.0}) {
    const fixtures::AliasLine worst = fixtures::worstAliasLine(hz);
    EXPECT_LT(worst.dbc, -70) << hz << " Hz: a line at " << worst.aliasHz << " Hz";
  }
}

TEST(SynthTest, AFadeOutEndsInSilenceWhereverTheWaveStands) {
  const auto fade = static_cast<int>(SpeakerSynth::kFadeSamples);
  SpeakerState plain, fading;
  plain.segments.push_back({0, kSampleRate, 440});
  fading.segments.push_back({0, kSampleRate, 440});
  SpeakerSynth a, b;
  const auto reference = render(plain, a, 4800 + 2 * fade);
  auto faded = render(fading, b, 4800);
  b.fadeOut(fade);
  EXPECT_FALSE(b.faded());
  const auto rest = render(fading, b, 2 * fade);
  EXPECT_TRUE(b.faded());
  faded.insert(faded.end(), rest.begin(), rest.end());
  ASSERT_EQ(faded.size(), reference.size());
  EXPECT_GT(peak(reference, 4800, 4800 + fade), 2000) << "the tone is at full level where the fade begins";
  for (int i = 0; i < 4800; ++i)
    ASSERT_EQ(at(faded, i), at(reference, i)) << "untouched before the fade, " << i;
  for (int i = 0; i < fade; ++i) {
    // Under a half cosine from full level to nothing.
    const double left = static_cast<double>(fade - 1 - i) / fade;
    const double expected = at(reference, 4800 + i) * (0.5 - 0.5 * std::cos(std::numbers::pi * left));
    ASSERT_NEAR(at(faded, 4800 + i), expected, 1.0) << "fade sample " << i;
  }
  EXPECT_EQ(at(faded, 4800 + fade - 1), 0) << "the fade ends in silence";
  EXPECT_EQ(peak(faded, 4800 + fade, 4800 + 2 * fade), 0) << "and silence stays";

  // In silence the fade takes its time all the same, so whoever waits for its end is not kept waiting.
  SpeakerState quiet;
  SpeakerSynth c;
  render(quiet, c, 4800);
  c.fadeOut(fade);
  render(quiet, c, fade - 1);
  EXPECT_FALSE(c.faded());
  render(quiet, c, 1);
  EXPECT_TRUE(c.faded());
}

TEST(SynthTest, TheFourierTransformFindsACosineAtItsBins) {
  constexpr std::size_t n = 64;
  std::vector<std::complex<double>> x(n);
  for (std::size_t i = 0; i < n; ++i) x[i] = std::cos(2 * std::numbers::pi * 5 * static_cast<double>(i) / n);
  const std::vector<std::complex<double>> signal = x;
  runtime::fourierTransform(x, false);
  for (std::size_t k = 0; k < n; ++k) {
    const double expected = (k == 5 || k == n - 5) ? n / 2.0 : 0.0;  // half at each of its two bins
    EXPECT_NEAR(std::abs(x[k]), expected, 1e-9) << "bin " << k;
  }
  runtime::fourierTransform(x, true);
  for (std::size_t i = 0; i < n; ++i)
    EXPECT_NEAR(std::abs(x[i] / static_cast<double>(n) - signal[i]), 0, 1e-12);
}

TEST(SynthTest, ASynthStartedLateRendersWhatOneFromTheStartRendersThere) {
  // A sound output that opens in a silence, as the page's does on its first key, makes the same sound
  // from there on as an output that rendered the silence before it.
  SpeakerState early;
  SpeakerState late;
  for (SpeakerState* speaker : {&early, &late}) {
    speaker->segments.push_back({9600, 14400, 440});
    speaker->segments.push_back({14400, 19200, 523.25});
  }
  SpeakerSynth fromStart;
  SpeakerSynth fromLater(4800);
  const auto whole = render(early, fromStart, 24000);
  const auto part = render(late, fromLater, 19200);
  EXPECT_EQ(fromLater.position(), 24000);
  EXPECT_EQ(std::vector<std::int16_t>(whole.begin() + 4800, whole.end()), part);
  EXPECT_GT(peak(part, 4800, 9600), 2000) << "the tones sound";
}

}  // namespace

}  // namespace chidon
