#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "runtime/synth.h"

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

int zeroCrossings(const std::vector<std::int16_t>& s, int from, int to) {
  int n = 0;
  for (int i = from + 1; i < to; ++i) n += (s[i - 1] < 0) != (s[i] < 0) ? 1 : 0;
  return n;
}

int peak(const std::vector<std::int16_t>& s, int from, int to) {
  int p = 0;
  for (int i = from; i < to; ++i) p = std::max(p, std::abs(static_cast<int>(s[i])));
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
  for (int i = 6000; i < 9000; ++i) steadyStep = std::max(steadyStep, std::abs(out[i] - out[i - 1]));
  for (int i = 1; i < 38400; ++i) step = std::max(step, std::abs(out[i] - out[i - 1]));
  EXPECT_GT(steadyStep, 0);
  EXPECT_LE(step, steadyStep * 11 / 10);
  EXPECT_EQ(peak(out, 0, 4800), 0) << "silence before the first tone";
  EXPECT_LT(peak(out, 18000, 19200), 100) << "the pause has died away";
  EXPECT_LT(peak(out, 36000, 38400), 100) << "the end has died away";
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
