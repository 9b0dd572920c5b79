/*
 * Drives the keyboard, clock and random calls of the runtime against a test backend whose time
 * moves only when the code under test waits. Keys are scheduled with pressAt, delivered with
 * deliverKey or put straight into the machine's queue, and the tests then compare what was
 * returned, what the time is and how many keys were taken. The queue and the watchers belong to
 * the one global machine, so each test, and each case of the sleep table, makes its own backend
 * first.
 */
#include <gtest/gtest.h>

#include "runtime/clock.h"
#include "runtime/keyboard.h"
#include "runtime/machine.h"
#include "runtime/program.h"
#include "runtime/random.h"
#include "test_backend.h"

namespace chidon {

namespace {

TEST(KeyboardTest, WaitKeyWaitsForTheNextKeyAndTakesIt) {
  TestBackend backend;
  backend.pressAt(2.5, 'a');
  // Both keys arrive at the same moment, so the second waitKey must find its key without moving
  // the time on.
  backend.pressAt(2.5, 0x80);
  EXPECT_EQ(Keyboard::waitKey(), "a");
  EXPECT_EQ(backend.now(), 2.5);
  EXPECT_EQ(Keyboard::waitKey(), "\x80") << "a code page 862 byte arrives as it is";
  EXPECT_EQ(backend.now(), 2.5);
  EXPECT_EQ(backend.keysTaken, 2);
  EXPECT_TRUE(runtime::machine().keys.empty());
}

TEST(KeyPath, TheWatchersSeeEveryKeyArriveAndBeTakenAndMayKeepThePlayersOut) {
  TestBackend backend;
  runtime::RunWatchers& watchers = runtime::machine().watchers;
  std::string seen;
  // Each event adds its sign, its key and the whole seconds, so a q that arrives at 0 reads "+q0".
  const auto note = [&seen](char what, std::uint8_t key, double at) {
    seen += what;
    seen += static_cast<char>(key);
    seen += std::to_string(static_cast<int>(at));
  };
  watchers.admitPlayerKey = [](std::uint8_t key) { return key != 'q'; };
  watchers.keyArrived = [&note](std::uint8_t key, double at) { note('+', key, at); };
  watchers.keyTaken = [&note](std::uint8_t key, double at) { note('-', key, at); };
  runtime::deliverKey('q', runtime::KeySource::Player);
  runtime::deliverKey('q', runtime::KeySource::Script);
  runtime::deliverKey('a', runtime::KeySource::Player);
  // Two keys are waiting already, so this sleep returns at once and the q is taken at 0, not at 2.
  Clock::sleep(2);
  EXPECT_EQ(Keyboard::waitKey(), "q") << "a script's key is never kept out";
  backend.waitUntil(3, false);
  EXPECT_EQ(Keyboard::waitKey(), "a");
  EXPECT_EQ(seen, "+q0+a0-q0-a3") << "the player's q never arrived";

  // A value that neither seed below can give, so a watcher that is not called shows up.
  double drawn = -1;
  watchers.seeded = [&](double seed) { drawn = seed; };
  Random::seed(42);
  EXPECT_EQ(drawn, 42);
  runtime::machine().seedOverride = 7;
  Random::seed(42);
  EXPECT_EQ(drawn, 7) << "the seed that replaced the clock's";
}

TEST(KeyboardTest, WaitKeyEndsTheRunWhenNoKeyWillCome) {
  TestBackend backend;
  try {
    Keyboard::waitKey();
    FAIL() << "waitKey returned without a key";
  } catch (const runtime::ProgramEnd& end) {
    EXPECT_EQ(end.ending, runtime::Ending::ScriptEnded);
  }
}

TEST(KeyboardTest, PollKeyNeverWaits) {
  TestBackend backend;
  backend.pressAt(0, 'x');
  backend.pressAt(1, 'y');
  EXPECT_EQ(Keyboard::pollKey(), "x") << "a key that has arrived is let in and taken";
  EXPECT_EQ(Keyboard::pollKey(), "") << "a key still to come is not waited for";
  EXPECT_EQ(backend.now(), 0);
  EXPECT_EQ(backend.keysTaken, 1);
  // The y arrives at 1 and stays in the queue, where the next poll finds it.
  Clock::sleep(2);
  EXPECT_EQ(Keyboard::pollKey(), "y");
}

TEST(ClockTest, SleepEndsAtItsTimeOrAtAKeyWhichStaysWaiting) {
  struct Case {
    const char* rule;
    double keyAt;  // negative: no key
    double sleep;
    double endsAt;
    bool keyWaits;
  };
  const Case cases[] = {
      {"no key: the whole time", -1, 3, 3, false},
      {"a key during the sleep ends it", 1.25, 3, 1.25, true},
      {"a key after the sleep is not waited for", 4, 3, 3, false},
      {"a key already waiting returns at once", 0, 3, 0, true},
      {"a negative time does not wait", -1, -2, 0, false},
  };
  for (const Case& c : cases) {
    TestBackend backend;
    // Time 0 stands for a key already in the queue, which is put there directly and not scheduled.
    if (c.keyAt == 0) runtime::machine().keys.push_back('k');
    if (c.keyAt > 0) backend.pressAt(c.keyAt, 'k');
    Clock::sleep(c.sleep);
    EXPECT_EQ(backend.now(), c.endsAt) << c.rule;
    // A key due at 4 has not been delivered when a sleep of 3 ends, so the queue is still empty
    // then.
    EXPECT_EQ(runtime::machine().keys.size(), c.keyWaits ? 1u : 0u) << c.rule;
    EXPECT_EQ(backend.keysTaken, 0) << c.rule;
  }
}

TEST(ClockTest, SecondsAreTheTimeOfDay) {
  TestBackend backend;
  backend.startOfDay = 3600;
  EXPECT_EQ(Clock::seconds(), 3600);
  Clock::sleep(1.5);
  EXPECT_EQ(Clock::seconds(), 3601.5);
}

}  // namespace

}  // namespace chidon
