#include "platform/headless/headless_backend.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "fixtures/data_set.h"
#include "fixtures/png_file.h"
#include "runtime/clock.h"
#include "runtime/keyboard.h"
#include "runtime/machine.h"
#include "runtime/program.h"
#include "runtime/screen.h"

namespace {

using platform::headless::HeadlessBackend;

class Headless : public testing::Test {
 protected:
  ~Headless() override { runtime::detachBackend(); }

  // A fresh machine in graphics mode on a backend that plays script; "{dir}" in it is the test's directory.
  HeadlessBackend& start(std::string script) {
    for (std::size_t at = script.find("{dir}"); at != std::string::npos; at = script.find("{dir}")) {
      script.replace(at, 5, dir_.path());
    }
    auto parsed = platform::headless::parseKeyScript(script, "keys");
    EXPECT_EQ(parsed.error(), "");
    runtime::resetMachine();
    Screen::setGraphicsMode();
    backend_.emplace(parsed ? std::move(parsed->events) : std::vector<platform::headless::ScriptEvent>{});
    runtime::attachBackend(*backend_);
    return *backend_;
  }

  // The top left pixel of a shot, or -1 when the shot was not taken.
  int cornerOf(const std::string& shot) const {
    std::string error;
    const std::optional<fixtures::PngFile> png = fixtures::readPng(dir_.file(shot), error);
    return png ? png->at(0, 0) : -1;
  }

  // Runs a wait that must end the run, and gives how it ended.
  static runtime::Ending endingOf(void (*wait)()) {
    try {
      wait();
    } catch (const runtime::ProgramEnd& end) {
      return end.ending;
    }
    ADD_FAILURE() << "the run did not end";
    return runtime::Ending::Farewell;
  }

  fixtures::TempDir dir_{"headless"};
  std::optional<HeadlessBackend> backend_;
};

TEST_F(Headless, AKeyArrivesItsDelayAfterThePreviousKeyWasTaken) {
  HeadlessBackend& backend = start("a +2 b +3.5 c");
  EXPECT_EQ(Keyboard::waitKey(), "a");
  EXPECT_EQ(backend.now(), 0);
  // The game is busy (a wait that no key ends) past the time b arrives; b then waits in the buffer.
  backend.waitUntil(10, false);
  EXPECT_EQ(backend.now(), 10);
  EXPECT_EQ(Keyboard::waitKey(), "b");
  EXPECT_EQ(backend.now(), 10);
  // c counts its delay from the moment b was taken, not from b's arrival.
  EXPECT_EQ(Keyboard::waitKey(), "c");
  EXPECT_DOUBLE_EQ(backend.now(), 13.5);
}

TEST_F(Headless, ASleepEndsWhenAKeyArrivesAndTheKeyStaysWaiting) {
  HeadlessBackend& backend = start("+2 a b");
  Clock::sleep(5);
  EXPECT_EQ(backend.now(), 2);
  Clock::sleep(5);
  EXPECT_EQ(backend.now(), 2);
  EXPECT_EQ(Keyboard::waitKey(), "a");
  // A key written without a delay is typed ahead: it is there as soon as the game waits.
  Clock::sleep(3);
  EXPECT_EQ(backend.now(), 2);
  EXPECT_EQ(Keyboard::pollKey(), "b");
  EXPECT_EQ(Keyboard::pollKey(), "");
}

TEST_F(Headless, ShotsAreTakenAtTheFirstWaitAtOrAfterTheirTime) {
  HeadlessBackend& backend =
      start("+1 <shot:{dir}/one.png> a <shot:{dir}/two.png> +2 <shot:{dir}/three.png>");
  Screen::pset(0, 0, 1);
  backend.waitUntil(0.5, false);
  EXPECT_EQ(cornerOf("one.png"), -1) << "not due yet";
  Screen::pset(0, 0, 2);
  EXPECT_EQ(Keyboard::waitKey(), "a");
  EXPECT_EQ(backend.now(), 1);
  EXPECT_EQ(cornerOf("one.png"), 2);
  Screen::pset(0, 0, 3);
  Clock::sleep(1.5);  // two is due at once, three at 3: after this sleep
  EXPECT_EQ(cornerOf("two.png"), 3);
  EXPECT_EQ(cornerOf("three.png"), -1);
  Screen::pset(0, 0, 4);
  // No key is left: the game waits forever, so the last shot is taken at its time and the run ends.
  EXPECT_EQ(endingOf([] { Keyboard::waitKey(); }), runtime::Ending::ScriptEnded);
  EXPECT_EQ(cornerOf("three.png"), 4);
  EXPECT_EQ(backend.now(), 3);
  EXPECT_TRUE(backend.shotErrors().empty());
}

TEST_F(Headless, AShotAfterAKeyWaitsUntilTheGameHasTakenTheKey) {
  HeadlessBackend& backend = start("a <shot:{dir}/after.png>");
  backend.waitUntil(5, false);
  EXPECT_EQ(cornerOf("after.png"), -1);
  EXPECT_EQ(Keyboard::waitKey(), "a");
  Screen::pset(0, 0, 9);
  backend.waitUntil(6, false);
  EXPECT_EQ(cornerOf("after.png"), 9);
}

TEST_F(Headless, TheRunEndsWhenTheGameWaitsForAKeyThatNeverComes) {
  HeadlessBackend& backend = start("+4");
  EXPECT_EQ(endingOf([] { Keyboard::waitKey(); }), runtime::Ending::ScriptEnded);
  EXPECT_EQ(backend.now(), 0);
  // A wait forever that no key can end is a fault of the caller, reported instead of hanging.
  start("a");
  EXPECT_EQ(endingOf([] { runtime::backend().waitUntil(runtime::kForever, false); }), runtime::Ending::Error);
}

TEST_F(Headless, TheClockReadsVirtualTimeFromMidnight) {
  HeadlessBackend& backend = start("");
  backend.waitUntil(1.25, false);
  EXPECT_EQ(backend.now(), 1.25);
  EXPECT_EQ(Clock::seconds(), 1.25);
  EXPECT_EQ(backend.audioPosition(), 60000);
  backend.waitUntil(0.5, true);  // a time already past: no wait, and time never runs back
  EXPECT_EQ(backend.now(), 1.25);
  backend.waitUntil(1.25 + 0.6 / 48000, false);  // more than half a sample on rounds up
  EXPECT_EQ(backend.audioPosition(), 60001);
}

TEST_F(Headless, AShotThatCannotBeSavedIsReportedWithItsFile) {
  HeadlessBackend& backend = start("<shot:{dir}/missing/dir/x.png> a");
  EXPECT_EQ(Keyboard::waitKey(), "a");
  ASSERT_EQ(backend.shotErrors().size(), 1U);
  EXPECT_NE(backend.shotErrors()[0].find("missing/dir/x.png"), std::string::npos) << backend.shotErrors()[0];
}

}  // namespace
