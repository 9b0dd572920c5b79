/*
 * Checks when tones and music strings sound and how long they hold up the game. The fixture's
 * TestBackend has a clock that moves only during waits, so now() tells how long the speaker made
 * the game wait. The machine's toneLog callback fills the log with what would sound and when.
 * Tests that call background() let notes gather in the queue instead of waiting for each one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "runtime/machine.h"
#include "runtime/program.h"
#include "runtime/speaker.h"
#include "test_backend.h"

namespace chidon {

namespace {

using runtime::kSampleRate;
using runtime::ToneLogEntry;

class SpeakerTest : public ::testing::Test {
 protected:
  SpeakerTest() {
    // The backend member is built before this body runs, so the callback goes into the machine
    // that its constructor has just reset.
    speaker().toneLog = [this](const ToneLogEntry& e) { log.push_back(e); };
  }
  static runtime::SpeakerState& speaker() { return runtime::machine().speaker; }
  static void background() { speaker().music.background = true; }
  int soundWaits() const {
    int n = 0;
    // A wait that a key may end is a wait for input; the others are counted as waits for sound.
    for (const auto& w : backend.waits) n += w.wakeOnKey ? 0 : 1;
    return n;
  }

  TestBackend backend;
  std::vector<ToneLogEntry> log;
};

TEST_F(SpeakerTest, AToneInTheForegroundWaitsUntilItHasPlayed) {
  // At 18.2 ticks a second this is one second; 18.2f is not exactly 18.2, hence the tolerance.
  Speaker::tone(440, 18.2f);
  EXPECT_NEAR(backend.now(), 1.0, 1e-6);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].queuedSeconds, 0);
  EXPECT_EQ(log[0].startSeconds, 0);
  EXPECT_EQ(log[0].frequencyHz, 440);
  EXPECT_NEAR(log[0].durationSeconds, 1.0, 1e-6);
}

TEST_F(SpeakerTest, TheQueueHolds32NotesAndWaitsOnlyWhenFull) {
  background();
  for (int i = 0; i < 32; ++i) Speaker::tone(100 + i, 1.82f);  // 0.1 s each
  EXPECT_EQ(backend.now(), 0) << "32 notes go in without a wait";
  EXPECT_EQ(soundWaits(), 0);
  EXPECT_EQ(speaker().noteEnds.size(), 32u);

  // The queued notes end at 0.1, 0.2 and so on up to 3.2 s. Waiting until 0.1 frees one place, and
  // the new note starts at 3.2.
  Speaker::tone(500, 1.82f);
  EXPECT_NEAR(backend.now(), 0.1, 1e-9) << "the 33rd waits for the first to end";
  ASSERT_EQ(log.size(), 33u);
  EXPECT_NEAR(log[32].queuedSeconds, 0.1, 1e-9);
  EXPECT_NEAR(log[32].startSeconds, 3.2, 1e-9) << "it starts where the queue ends";
  EXPECT_EQ(speaker().noteEnds.size(), 32u);
}

TEST_F(SpeakerTest, ThousandsOfShortTonesDoNotDrift) {
  background();
  const int count = 20000;
  const float ticks = 0.1f;  // 263.7... samples: the fraction must be carried
  for (int i = 0; i < count; ++i) Speaker::tone(i % 2 ? 300 : 0, ticks);
  const double total = count * static_cast<double>(ticks) / Speaker::kTicksPerSecond;
  // Cutting each tone to 263 samples would leave the end some 14,000 samples short after 20,000
  // tones.
  EXPECT_NEAR(static_cast<double>(speaker().endSample), total * kSampleRate, 1.0);
  ASSERT_EQ(log.size(), static_cast<std::size_t>(count));
  for (std::size_t i = 1; i < log.size(); ++i) {
    ASSERT_NEAR(log[i].startSeconds, log[i - 1].startSeconds + log[i - 1].durationSeconds, 1e-9)
        << "tone " << i << " starts where the one before ended";
    ASSERT_LE(log[i].queuedSeconds, log[i].startSeconds);
  }
  // Paced by the full queue, the game is never more than 32 notes ahead of the sound.
  EXPECT_GT(backend.now(), total - 33 * total / count);
}

TEST_F(SpeakerTest, AfterTheQueueRanDryTheNextToneStartsNow) {
  background();
  Speaker::tone(440, 1.82f);
  // Moves the clock well past the first note's end at 0.1 s, so the next start must come from the
  // clock and not from the old end of the queue.
  backend.waitUntil(5.0, false);
  Speaker::tone(440, 1.82f);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_NEAR(log[1].startSeconds, 5.0, 1e-9);
  EXPECT_EQ(speaker().noteEnds.size(), 1u) << "the finished note has left the queue";
}

TEST_F(SpeakerTest, ToneLengthsOutsideTheSpeakersRangeAreCut) {
  background();
  // Infinity counts as no length, while the finite 1e9 is cut to 65535 ticks, about 3600.8 s.
  const float ticks[] = {-5, std::nanf(""), 1e9f, std::numeric_limits<float>::infinity()};
  for (float t : ticks) Speaker::tone(440, t);
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[0].durationSeconds, 0) << "a negative length";
  EXPECT_EQ(log[1].durationSeconds, 0) << "no number";
  EXPECT_NEAR(log[2].durationSeconds, 65535 / 18.2, 1e-4) << "at most 65535 ticks";
  EXPECT_EQ(log[3].durationSeconds, 0) << "no finite length";
  EXPECT_EQ(speaker().noteEnds.size(), 1u) << "tones of no length take no place in the queue";
}

TEST_F(SpeakerTest, MusicNotesAreOneQueueEntryAndATonePlusAPauseInTheLog) {
  Speaker::play("MB T120 L4 O3 A ML A P8");
  ASSERT_EQ(log.size(), 4u);
  // Start, frequency and length of each entry. A quarter note at T120 lasts 0.5 s: it sounds for
  // 7/8 of that, 0.4375, and pauses for 0.0625. After ML it sounds for the full 0.5 with no pause
  // entry, and P8 is a pause of 0.25.
  const double expected[4][3] = {{0, 440, 0.4375}, {0.4375, 0, 0.0625}, {0.5, 440, 0.5}, {1.0, 0, 0.25}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(log[i].startSeconds, expected[i][0], 1e-9) << "entry " << i;
    EXPECT_NEAR(log[i].frequencyHz, expected[i][1], 1e-6) << "entry " << i;
    EXPECT_NEAR(log[i].durationSeconds, expected[i][2], 1e-9) << "entry " << i;
  }
  EXPECT_EQ(speaker().noteEnds.size(), 3u);
  EXPECT_EQ(backend.now(), 0) << "in the background the music plays while the game goes on";
}

TEST_F(SpeakerTest, ForegroundMusicWaitsUntilItHasPlayed) {
  Speaker::play("T120 L4 C D");
  EXPECT_NEAR(backend.now(), 1.0, 1e-9);
  EXPECT_EQ(log.size(), 4u);
}

TEST_F(SpeakerTest, AnInvalidMusicStringIsAnErrorReport) {
  try {
    // Characters count from 1 with blanks included, so Q is the sixth. The valid C before it must
    // not reach the log either.
    Speaker::play("MB C Q");
    FAIL() << "no error report";
  } catch (const runtime::ProgramEnd& end) {
    EXPECT_EQ(end.ending, runtime::Ending::Error);
    EXPECT_EQ(end.message, "music: \"MB C Q\": unknown command 'Q' at character 6");
  }
  EXPECT_TRUE(log.empty()) << "nothing of an invalid string is played";
}

}  // namespace

}  // namespace chidon
