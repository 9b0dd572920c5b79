// When a window presents a frame: only when the screen changed or a redraw was asked for, and then at most
// once in each refresh of the display, on a grid of refreshes from the first present.

#include "platform/common/frame_pacing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "runtime/backend.h"

namespace chidon::platform {
namespace {

constexpr double kFrame60 = 1.0 / 60;  // one refresh at 60 Hz

TEST(FramePacing, AFrameIsOneRefreshOfTheDisplay) {
  struct Case {
    const char* rule;
    int refreshHz;
    double frameSeconds;
  };
  const Case cases[] = {
      {"60 Hz: a sixtieth of a second, never more frames than the display shows", 60, kFrame60},
      {"a faster display presents more often", 144, 1.0 / 144},
      {"a refresh the backend cannot find out is taken as 60 Hz", 0, kFrame60},
      {"so is a nonsensical one", -1, kFrame60},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(framePacingAt(c.refreshHz).frameSeconds, c.frameSeconds) << c.rule;
  const FramePacing first = framePacingAt(60);
  EXPECT_TRUE(first.redrawRequested) << "a new window needs drawing";
  EXPECT_LT(first.firstPresentSeconds, 0.0) << "nothing presented yet";
  EXPECT_TRUE(presentDue(first, 0, 0.0)) << "the first frame is due at once";
}

// A window that presented the screen at change 5 at one second, with or without a redraw asked since.
FramePacing presentedAtOneSecond(bool redrawRequested) {
  FramePacing pacing = framePacingAt(60);
  framePresented(pacing, 5, 1.0);
  pacing.redrawRequested = redrawRequested;
  return pacing;
}

TEST(FramePacing, AFrameIsDueWhenSomethingChangedAndAFramesTimePassed) {
  struct Case {
    const char* rule;
    FramePacing pacing;
    std::uint64_t screenChanges;
    double nowSeconds;
    bool pending;
    bool due;
    double nextPresentSeconds;
  };
  const double next = 1.0 + kFrame60;
  const Case cases[] = {
      {"the first frame is due at once", framePacingAt(60), 0, 0.0, true, true, 0.0},
      {"an unchanged screen is not presented again, however long the wait", presentedAtOneSecond(false), 5,
       100.0, false, false, runtime::kForever},
      {"a changed screen waits for a frame's time", presentedAtOneSecond(false), 6, 1.01, true, false, next},
      {"and is presented once it has passed", presentedAtOneSecond(false), 6, next, true, true, next},
      {"many changes make one frame", presentedAtOneSecond(false), 90, 1.5, true, true, next},
      {"a redraw request makes a frame of an unchanged screen", presentedAtOneSecond(true), 5, 1.02, true,
       true, next},
      {"and waits for a frame's time as well", presentedAtOneSecond(true), 5, 1.005, true, false, next},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(framePending(c.pacing, c.screenChanges), c.pending) << c.rule;
    EXPECT_EQ(presentDue(c.pacing, c.screenChanges, c.nowSeconds), c.due) << c.rule;
    EXPECT_DOUBLE_EQ(nextPresentSeconds(c.pacing, c.screenChanges), c.nextPresentSeconds) << c.rule;
  }
}

TEST(FramePacing, APresentShowsWhatWasPending) {
  FramePacing pacing = presentedAtOneSecond(true);
  framePresented(pacing, 8, 2.0);
  EXPECT_FALSE(pacing.redrawRequested);
  EXPECT_EQ(pacing.presentedChanges, 8u);
  EXPECT_DOUBLE_EQ(pacing.nextPresentSeconds, 2.0 + kFrame60) << "the grid from the first present at 1 s";
  EXPECT_FALSE(framePending(pacing, 8)) << "the screen as presented";
  EXPECT_TRUE(framePending(pacing, 9));
}

TEST(FramePacing, AKeysAnswerIsPresentedAtOnceAndThePresentsAfterItKeepToTheGrid) {
  FramePacing pacing = presentedAtOneSecond(false);
  answerSoon(pacing, 1.005);
  EXPECT_FALSE(presentDue(pacing, 5, 1.006)) << "nothing changed: nothing to present";
  EXPECT_TRUE(presentDue(pacing, 6, 1.006)) << "the key's answer, before the grid's next refresh";
  framePresented(pacing, 6, 1.006);
  EXPECT_DOUBLE_EQ(pacing.nextPresentSeconds, 1.0 + kFrame60) << "the next refresh of the grid from 1 s";
  EXPECT_FALSE(presentDue(pacing, 7, 1.01)) << "a later change waits for it";
  answerSoon(pacing, 2.0);
  EXPECT_DOUBLE_EQ(pacing.nextPresentSeconds, 1.0 + kFrame60) << "a key after the refresh moves nothing";
}

TEST(FramePacing, AScreenChangingAllTheTimeIsPresentedOncePerFrameAndNeverLate) {
  // The game draws every millisecond for two seconds; the window presents whenever a frame is due.
  FramePacing pacing = framePacingAt(60);
  std::vector<double> presents;
  std::uint64_t changes = 0;
  double lastChangeShown = 0.0;
  double longestUnshown = 0.0;
  for (int ms = 0; ms <= 2000; ++ms) {
    const double now = ms / 1000.0;
    ++changes;
    if (presentDue(pacing, changes, now)) {
      framePresented(pacing, changes, now);
      presents.push_back(now);
      lastChangeShown = now;
    }
    longestUnshown = std::max(longestUnshown, now - lastChangeShown);
  }
  for (std::size_t i = 1; i < presents.size(); ++i) {
    // The refreshes of the grid from the first present (less a rounding error at their starts).
    const auto refreshOf = [&](double t) { return std::floor((t - presents.front()) / kFrame60 + 1e-9); };
    EXPECT_GT(refreshOf(presents[i]), refreshOf(presents[i - 1]))
        << "present " << i << ": at most one a refresh";
  }
  EXPECT_LT(longestUnshown, kFrame60 + 0.001) << "no change waits longer than a frame (and the 1 ms step)";
  EXPECT_GE(presents.size(), static_cast<std::size_t>(2.0 / (kFrame60 + 0.001)));
}

TEST(FramePacing, APresentThatVsyncHoldsUntilTheRefreshDoesNotHalveTheRate) {
  // The display refreshes at 60 Hz, a third of a refresh out of step with the first present. Each present
  // returns only at the next refresh, and the window wakes half a millisecond after a frame falls due.
  FramePacing pacing = framePacingAt(60);
  const double phase = kFrame60 / 3;
  double now = 0.0;
  std::uint64_t changes = 1;
  int presents = 0;
  while (now < 1.0) {
    ASSERT_TRUE(presentDue(pacing, changes, now)) << "woken at " << now;
    framePresented(pacing, changes, now);
    ++presents;
    now = phase + std::floor((now - phase) / kFrame60 + 1) * kFrame60;  // held until the next refresh
    ++changes;                                                          // the game drew meanwhile
    now = std::max(now, nextPresentSeconds(pacing, changes)) + 0.0005;
  }
  EXPECT_GE(presents, 59) << "a frame for every refresh of the second";
  EXPECT_LE(presents, 61);
}

}  // namespace
}  // namespace chidon::platform
