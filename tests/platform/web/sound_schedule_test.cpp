// How the page's sound is made ahead of the browser's audio clock: in blocks that follow one another
// sample for sample and sound exactly what the headless WAV holds, silently in real time until the
// browser allows sound, not at all while nothing sounds, and afresh where the clock is when the page
// fell behind.

#include "platform/web/sound_schedule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/backend.h"
#include "runtime/synth.h"

namespace chidon::platform::web {
namespace {

using runtime::kSampleRate;

constexpr std::int64_t samples(double seconds) {
  return static_cast<std::int64_t>(seconds * kSampleRate);
}

// Tones one after another from sample first on, as the speaker queues them.
void queueTones(runtime::SpeakerState& speaker, std::int64_t first, const std::vector<double>& hz,
                double seconds) {
  std::int64_t at = first;
  for (double f : hz) {
    speaker.segments.push_back({at, at + samples(seconds), f});
    at += samples(seconds);
  }
  speaker.endSample = at;
}

TEST(SoundSchedule, WithoutSoundTheTimelinePlaysInRealTimeSilently) {
  runtime::SpeakerState speaker;
  queueTones(speaker, 0, {440, 660}, 0.1);
  SoundSchedule sound;
  EXPECT_EQ(sound.update(0.05, std::nullopt, speaker), std::nullopt) << "nothing is made";
  EXPECT_EQ(sound.position(), samples(0.05)) << "the position is real time";
  EXPECT_EQ(speaker.segments.size(), 2u) << "the tone under way stays";
  EXPECT_EQ(sound.secondsUntilUpdate(), runtime::kForever) << "nothing to wake for";
  sound.update(0.15, std::nullopt, speaker);
  EXPECT_EQ(speaker.segments.size(), 1u) << "a tone wholly behind is dropped";
  sound.update(0.1, std::nullopt, speaker);
  EXPECT_EQ(sound.position(), samples(0.15)) << "the position never goes back";
}

TEST(SoundSchedule, BlocksFollowOneAnotherAndSoundAsTheWavDoes) {
  // Tones queued at the start, the browser's sound running from the first update on; the clock advances
  // by uneven steps, as timers fire in a page.
  runtime::SpeakerState speaker;
  runtime::SpeakerState reference;
  queueTones(speaker, 0, {440, 523.25, 0, 659.25, 880}, 0.12);
  queueTones(reference, 0, {440, 523.25, 0, 659.25, 880}, 0.12);
  SoundSchedule sound;
  const double clockStart = 12.5;  // the audio clock has its own zero
  std::vector<std::int16_t> made;
  std::optional<SoundBlock> previous;
  const double steps[] = {0.013, 0.041, 0.007, 0.066, 0.02};
  for (int i = 0; i < 60; ++i) {
    const double now = i == 0 ? 0 : 0.03 * i + steps[i % 5] / 10;
    const std::optional<SoundBlock> block = sound.update(now, clockStart + now, speaker);
    if (!block) continue;
    if (previous) {
      EXPECT_EQ(block->firstSample,
                previous->firstSample + static_cast<std::int64_t>(previous->samples.size()))
          << "no gap, no overlap";
      EXPECT_NEAR(block->startSeconds,
                  previous->startSeconds + static_cast<double>(previous->samples.size()) / kSampleRate, 1e-9)
          << "played where the block before ends";
    } else {
      EXPECT_EQ(block->firstSample, 0);
      EXPECT_NEAR(block->startSeconds, clockStart + kSoundMarginSeconds, 1e-9)
          << "a margin ahead of the clock";
    }
    const double clockPosition = (now - kSoundMarginSeconds) * kSampleRate;
    EXPECT_LE(static_cast<double>(sound.position()),
              clockPosition + (kSoundLeadSeconds + 0.001) * kSampleRate)
        << "made no further than the lead ahead";
    EXPECT_GT(sound.secondsUntilUpdate(), 0) << "more is due later";
    made.insert(made.end(), block->samples.begin(), block->samples.end());
    previous = block;
  }
  // The timeline as the headless WAV renders it (but for the fade over the WAV's last samples).
  std::vector<std::int16_t> wav(static_cast<std::size_t>(reference.endSample));
  runtime::SpeakerSynth().render(reference, wav, 1.0F);
  ASSERT_GE(made.size(), wav.size()) << "the whole tune is made";
  EXPECT_EQ(std::vector<std::int16_t>(made.begin(), made.begin() + static_cast<std::ptrdiff_t>(wav.size())),
            wav)
      << "the same synth on the same timeline";
}

TEST(SoundSchedule, WhileQuietNothingIsMadeAndTheNextSoundStartsAMarginAheadOfTheClock) {
  runtime::SpeakerState speaker;
  SoundSchedule sound;
  EXPECT_EQ(sound.update(1.0, 100.0, speaker), std::nullopt);
  EXPECT_EQ(sound.update(4.0, 103.0, speaker), std::nullopt) << "three seconds of silence, nothing made";
  EXPECT_EQ(sound.secondsUntilUpdate(), runtime::kForever);
  const std::int64_t start = sound.position();
  EXPECT_EQ(start, samples(1.0) + samples(3.0)) << "the position moved on with the clock";
  queueTones(speaker, start, {440}, 0.05);
  const std::optional<SoundBlock> block = sound.update(4.0, 103.0, speaker);
  ASSERT_TRUE(block.has_value());
  EXPECT_EQ(block->firstSample, start);
  EXPECT_NEAR(block->startSeconds, 103.0 + kSoundMarginSeconds, 1e-9);
}

TEST(SoundSchedule, APageThatFellBehindStartsAgainWhereTheClockIs) {
  runtime::SpeakerState speaker;
  queueTones(speaker, 0, {440}, 5.0);
  SoundSchedule sound;
  ASSERT_TRUE(sound.update(0, 50.0, speaker).has_value());
  // The page was held up for two seconds: what should have sounded meanwhile is dropped.
  const std::optional<SoundBlock> late = sound.update(2.0, 52.0, speaker);
  ASSERT_TRUE(late.has_value());
  EXPECT_NEAR(late->startSeconds, 52.0 + kSoundMarginSeconds, 1e-9) << "not in the past";
  EXPECT_EQ(late->firstSample, samples(2.0)) << "the timeline's sample for that moment";
}

TEST(SoundSchedule, TheBrowsersSoundStartsWhereTheTimelineStands) {
  runtime::SpeakerState speaker;
  queueTones(speaker, 0, {440, 660}, 1.0);
  SoundSchedule sound;
  sound.update(0.5, std::nullopt, speaker);  // before the first key: silent
  const std::optional<SoundBlock> first = sound.update(0.6, 7.0, speaker);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->firstSample, samples(0.6)) << "the tone under way goes on from now";
  EXPECT_NEAR(first->startSeconds, 7.0 + kSoundMarginSeconds, 1e-9);
}

}  // namespace
}  // namespace chidon::platform::web
