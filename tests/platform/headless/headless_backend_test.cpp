#include "platform/headless/headless_backend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "fixtures/data_set.h"
#include "fixtures/png_file.h"
#include "runtime/clock.h"
#include "runtime/keyboard.h"
#include "runtime/machine.h"
#include "runtime/program.h"
#include "runtime/screen.h"
#include "runtime/speaker.h"
#include "runtime/synth.h"

namespace chidon {

namespace {

using platform::headless::HeadlessBackend;

class Headless : public testing::Test {
 protected:
  ~Headless() override { runtime::detachBackend(); }

  // A fresh machine in graphics mode on a backend that plays script; "{dir}" in it is the test's directory.
  HeadlessBackend& start(std::string script, platform::headless::HeadlessSound sound = {}) {
    for (std::size_t at = script.find("{dir}"); at != std::string::npos; at = script.find("{dir}")) {
      script.replace(at, 5, dir_.path());
    }
    auto checked = script::checkKeyScript(script, "keys");
    EXPECT_EQ(checked.error(), "");
    runtime::resetMachine();
    Screen::setGraphicsMode();
    backend_.emplace(checked ? std::move(*checked) : script::CheckedKeyScript{}, std::move(sound));
    runtime::attachBackend(*backend_);
    return *backend_;
  }

  // The top left pixel of a shot, or -1 when the shot was not taken.
  int cornerOf(const std::string& shot) const {
    const runtime::Result<fixtures::PngFile> png = fixtures::readPng(dir_.file(shot));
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

TEST_F(Headless, AScriptPlayedWithoutItsCheckEndsTheRunAtItsBrokenToken) {
  script::CheckedKeyScript unchecked;
  unchecked.text = "a <bogus> b";
  unchecked.name = "keys";
  runtime::resetMachine();
  backend_.emplace(std::move(unchecked));
  runtime::attachBackend(*backend_);
  try {
    Keyboard::waitKey();
    ADD_FAILURE() << "the run did not end";
  } catch (const runtime::ProgramEnd& end) {
    EXPECT_EQ(end.ending, runtime::Ending::Error);
    EXPECT_EQ(end.message, "keys:1: bad token \"<bogus>\"");
  }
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

TEST_F(Headless, TonesLandOnTheirSamplesHoweverLateTheClock) {
  // 10^13 s in: a double's seconds no longer move by one sample there, the sample count does.
  HeadlessBackend& backend = start("");
  const std::int64_t late = std::int64_t{10'000'000'000'000} * runtime::kSampleRate;
  backend.waitForAudio(late);
  EXPECT_EQ(backend.audioPosition(), late);
  Speaker::tone(440, 18.2F);  // one second, in the foreground: it waits until it has played
  EXPECT_EQ(backend.audioPosition(), late + runtime::kSampleRate);
  Speaker::tone(440, 0.00038F);  // a single sample
  EXPECT_EQ(backend.audioPosition(), late + runtime::kSampleRate + 1);
}

TEST_F(Headless, WhatHasSoundedLeavesTheTimelineWhenNoWavWasAskedFor) {
  HeadlessBackend& backend = start("");
  runtime::machine().speaker.music.background = true;
  for (int i = 0; i < 20; ++i) Speaker::tone(300 + 10 * i, 1.82F);  // 0.1 s each
  EXPECT_EQ(runtime::machine().speaker.segments.size(), 20U) << "queued, not yet sounded";
  backend.waitUntil(1.05, false);
  Speaker::tone(500, 1.82F);
  EXPECT_EQ(runtime::machine().speaker.segments.size(), 11U) << "the ten that have sounded are gone";
}

TEST_F(Headless, TheWavIsTheTimelineAsItSoundedFadingOutAtItsEnd) {
  // The same tones rendered at once by a synth of the test's own are what the file must hold, up to
  // the fade over its last samples.
  const std::string path = dir_.file("sound.wav");
  HeadlessBackend& backend = start("", platform::headless::HeadlessSound::intoWav(path));
  runtime::SpeakerState reference;
  runtime::machine().speaker.music.background = true;
  for (int i = 0; i < 40; ++i) {
    const double hz = i % 3 == 1 ? 0.0 : 200.0 + 50 * i;  // a pause now and then; a tone at the end
    const std::int64_t start = std::max(runtime::machine().speaker.endSample, backend.audioPosition());
    Speaker::tone(hz, 2.0F);
    reference.segments.push_back({start, runtime::machine().speaker.endSample, hz});
    if (i % 7 == 0) backend.waitUntil(backend.now() + 0.3, false);  // the queue runs dry now and then
  }
  const std::int64_t end = runtime::machine().speaker.endSample;
  ASSERT_TRUE(backend.finishSound()) << "written";

  std::ifstream in(path, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_EQ(bytes.size(), 44 + 2 * static_cast<std::size_t>(end));
  std::vector<std::int16_t> wav(static_cast<std::size_t>(end));
  for (std::size_t i = 0; i < wav.size(); ++i) {
    wav[i] = static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[44 + 2 * i]) |
                                       static_cast<std::uint8_t>(bytes[45 + 2 * i]) << 8);
  }
  std::vector<std::int16_t> expected(wav.size());
  runtime::SpeakerSynth synth;
  synth.render(reference, std::span<std::int16_t>(expected), 1.0F);
  const auto fadeStart = wav.size() - static_cast<std::size_t>(runtime::SpeakerSynth::kFadeSamples);
  for (std::size_t i = 0; i < fadeStart; ++i) ASSERT_EQ(wav[i], expected[i]) << "sample " << i;
  int before = 0, last = 0;
  for (std::size_t i = fadeStart - 480; i < fadeStart; ++i) before = std::max(before, std::abs(int{wav[i]}));
  for (std::size_t i = wav.size() - 48; i < wav.size(); ++i) last = std::max(last, std::abs(int{wav[i]}));
  EXPECT_GT(before, 2000) << "the last tone sounds until the fade";
  EXPECT_LT(last, before / 10) << "its last millisecond is next to nothing";
  EXPECT_EQ(wav.back(), 0) << "the file ends in silence, without a click";
}

TEST_F(Headless, AWavThatCannotBeWrittenIsReportedWithItsFileAndTheSoundStillLeaves) {
  HeadlessBackend& backend =
      start("", platform::headless::HeadlessSound::intoWav(dir_.file("no/such/dir/sound.wav")));
  runtime::machine().speaker.music.background = true;
  for (int i = 0; i < 5; ++i) Speaker::tone(440, 1.82F);
  backend.waitUntil(1.0, false);
  backend.audioPosition();
  EXPECT_TRUE(runtime::machine().speaker.segments.empty()) << "what has sounded is dropped all the same";
  const runtime::Result<void> finished = backend.finishSound();
  ASSERT_FALSE(finished);
  EXPECT_NE(finished.error().find("no/such/dir/sound.wav: cannot be written"), std::string::npos)
      << finished.error();
}

}  // namespace

}  // namespace chidon
