#include <gtest/gtest.h>

#include "runtime/clock.h"
#include "runtime/keyboard.h"
#include "runtime/machine.h"
#include "runtime/program.h"
#include "test_backend.h"

namespace {

TEST(KeyboardTest, WaitKeyWaitsForTheNextKeyAndTakesIt) {
  TestBackend backend;
  backend.pressAt(2.5, 'a');
  backend.pressAt(2.5, 0x80);
  EXPECT_EQ(Keyboard::waitKey(), "a");
  EXPECT_EQ(backend.now(), 2.5);
  EXPECT_EQ(Keyboard::waitKey(), "\x80") << "a code page 862 byte arrives as it is";
  EXPECT_EQ(backend.now(), 2.5);
  EXPECT_EQ(backend.keysTaken, 2);
  EXPECT_TRUE(runtime::machine().keys.empty());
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
    if (c.keyAt == 0) runtime::machine().keys.push_back('k');
    if (c.keyAt > 0) backend.pressAt(c.keyAt, 'k');
    Clock::sleep(c.sleep);
    EXPECT_EQ(backend.now(), c.endsAt) << c.rule;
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
