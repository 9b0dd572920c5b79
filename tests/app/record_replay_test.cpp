// Recording a game as a key script and playing it again: headless to the same bytes, and in a window in
// real time, where the keyboard waits but Esc hands the game back to the players.

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fixtures/data_set.h"
#include "fixtures/headless_run.h"
#include "fixtures/tool_files.h"
#include "runtime/backend.h"
#include "runtime/machine.h"
#include "runtime/program.h"
#include "runtime/speaker_state.h"

namespace chidon {

namespace {

using fixtures::runHeadless;

// What a recording holds after its opening comment.
std::string recordedKeys(const std::string& path) {
  const std::string text = fixtures::readFile(path);
  std::size_t start = 0;
  while (text.compare(start, 1, "#") == 0) start = text.find('\n', start) + 1;
  return text.substr(start);
}

// The instructions shown and left, both names, a blessings question answered after two seconds, the next
// stake typed during the feedback pause, a map question, a question left unanswered until its time is up,
// then Esc at the stake and a key on the farewell screen. No --seed: the game seeds from the clock.
constexpr const char* kGame =
    "+0.5 f +1 x abc<enter> xyz<enter> +1 10<enter> 1 +2 1 +1 20<enter> 4 +1.5 2 +4 15<enter> 2 +12 "
    "+4 <esc> +2.5 x";

class Recording : public testing::Test {
 protected:
  fixtures::TempDir dataDir_{"data"};
  std::string data_ = fixtures::writeDataSet(dataDir_.path());
  fixtures::TempDir out_{"recordings"};
};

TEST_F(Recording, ARecordedRunReplaysToTheSameStateToneLogWavAndScreen) {
  fixtures::RunOptions played;
  played.seed = std::nullopt;
  played.wav = true;
  played.shot = true;
  played.extraArgs = {"--record", out_.file("game.keys")};
  const fixtures::HeadlessRun first = runHeadless(data_, kGame, played);
  ASSERT_EQ(first.exitCode, 0) << first.errors;
  ASSERT_EQ(first.ending(), "farewell");
  // The clock's seconds when the start-up drew the seed: after the instructions' key at 1.5.
  EXPECT_EQ(recordedKeys(out_.file("game.keys")).rfind("<seed:1.5>\n+0.5 f\n+1 xabc<enter>xyz<enter>\n", 0),
            0U)
      << fixtures::readFile(out_.file("game.keys"));

  fixtures::RunOptions replayed;
  replayed.seed = std::nullopt;
  replayed.wav = true;
  replayed.shot = true;
  const fixtures::HeadlessRun second =
      runHeadless(data_, fixtures::readFile(out_.file("game.keys")), replayed);
  ASSERT_EQ(second.exitCode, 0) << second.errors;
  for (const char* output : {"state.json", "tones.txt", "run.wav", "end.png"}) {
    EXPECT_EQ(fixtures::readFile(first.file(output)), fixtures::readFile(second.file(output)))
        << output << " differs";
  }
  EXPECT_NE(first.number("leftScore"), 150) << "the rounds were played";
}

TEST_F(Recording, TheScriptsSeedSeedsTheRunUnlessSeedGivesAnother) {
  constexpr const char* kRounds = "n abc<enter> xyz<enter> 10<enter> 1 +1 2 +4 10<enter> 3 +1 1";
  const auto seeded = [&](const std::string& seedToken, std::optional<double> seed) {
    fixtures::RunOptions options;
    options.seed = seed;
    return runHeadless(data_, seedToken + " " + kRounds, options);
  };
  const fixtures::HeadlessRun byScript = seeded("<seed:5>", std::nullopt);
  const fixtures::HeadlessRun byOption = seeded("", 5);
  ASSERT_EQ(byScript.exitCode, 3) << byScript.errors;
  EXPECT_EQ(fixtures::readFile(byScript.file("state.json")), fixtures::readFile(byOption.file("state.json")));
  EXPECT_EQ(fixtures::readFile(byScript.file("tones.txt")), fixtures::readFile(byOption.file("tones.txt")));
  EXPECT_EQ(byScript.errors.find("replaces"), std::string::npos) << byScript.errors;

  const fixtures::HeadlessRun overridden = seeded("<seed:5>", 6);
  const fixtures::HeadlessRun bySix = seeded("", 6);
  EXPECT_EQ(overridden.errors.rfind("chidon: --seed 6 replaces the key script's seed 5\n", 0), 0U)
      << overridden.errors;
  EXPECT_EQ(fixtures::readFile(overridden.file("tones.txt")), fixtures::readFile(bySix.file("tones.txt")));
  EXPECT_NE(fixtures::readFile(overridden.file("tones.txt")), fixtures::readFile(byScript.file("tones.txt")))
      << "the two seeds draw different games (the feedback sounds)";
  EXPECT_EQ(seeded("<seed:5>", 5).errors.find("replaces"), std::string::npos)
      << "the same seed twice is nothing to say";
}

TEST_F(Recording, ARunThatEndsInAnErrorLeavesTheKeysItTook) {
  fixtures::TempDir broken("broken");
  fixtures::DataSetOptions withoutWheel;
  withoutWheel.omit = {"changerb.gif"};  // the stake screen's picture
  fixtures::RunOptions options;
  options.extraArgs = {"--record", out_.file("error.keys")};
  const fixtures::HeadlessRun run = runHeadless(fixtures::writeDataSet(broken.path(), withoutWheel),
                                                "n abc<enter> +1 xyz<enter> 10<enter>", options);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(recordedKeys(out_.file("error.keys")), "<seed:1>\nnabc<enter>\n+1 xyz<enter>\n")
      << "--seed's seed, and the stake never taken";
}

TEST_F(Recording, ARecordingThatCannotBeWrittenStopsTheRunBeforeItBegins) {
  fixtures::RunOptions options;
  options.extraArgs = {"--record", out_.file("no/dir/x.keys")};
  const fixtures::HeadlessRun run = runHeadless(data_, "n", options);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.errors,
            "chidon: " + out_.file("no/dir/x.keys") + ": cannot be written (no such directory)\n");
}

// A window of the test's own: a virtual clock like the headless one, and the player's keys pressed at
// given times of it. When the presses are used up and the game waits for a key, the player closes it.
class LiveWindow : public runtime::Backend {
 public:
  explicit LiveWindow(const std::vector<std::pair<double, std::uint8_t>>& presses)
      : presses_(presses.begin(), presses.end()) {}

  double now() override { return now_; }
  double timeOfDay() override { return now_; }
  std::int64_t audioPosition() override { return std::llround(now_ * runtime::kSampleRate); }
  void waitUntil(double untilSeconds, bool wakeOnKey) override {
    for (;;) {
      while (!presses_.empty() && presses_.front().first <= now_) {
        runtime::deliverKey(presses_.front().second, runtime::KeySource::Player);
        presses_.pop_front();
      }
      if (wakeOnKey && !runtime::machine().keys.empty()) return;
      if (!(now_ < untilSeconds)) return;
      const double next = presses_.empty() ? runtime::kForever : presses_.front().first;
      if (std::isinf(untilSeconds) && std::isinf(next))
        throw runtime::ProgramEnd{runtime::Ending::WindowClosed, {}};
      now_ = std::min(untilSeconds, next);
    }
  }

 private:
  std::deque<std::pair<double, std::uint8_t>> presses_;
  double now_ = 0;
};

platform::WindowOpener windowPressing(const std::vector<std::pair<double, std::uint8_t>>& presses) {
  return [presses](const platform::WindowOptions&) -> runtime::Result<std::unique_ptr<runtime::Backend>> {
    return std::unique_ptr<runtime::Backend>(std::make_unique<LiveWindow>(presses));
  };
}

TEST_F(Recording, AReplayInTheWindowPlaysTheRecordedGameToTheSameEnd) {
  fixtures::RunOptions played;
  played.seed = std::nullopt;
  played.shot = true;
  played.extraArgs = {"--record", out_.file("game.keys")};
  const fixtures::HeadlessRun headless = runHeadless(data_, kGame, played);
  ASSERT_EQ(headless.exitCode, 0) << headless.errors;

  // The player leans on the keyboard throughout; none of it reaches the game.
  std::vector<std::pair<double, std::uint8_t>> leaning;
  for (double t = 0.25; t < 40; t += 0.5) leaning.emplace_back(t, '3');
  const fixtures::Captured window =
      fixtures::runCaptured({"--data", data_, "--replay", out_.file("game.keys"), "--state",
                             out_.file("window.json"), "--shot", out_.file("window.png")},
                            windowPressing(leaning));
  EXPECT_EQ(window.exitCode, 0) << window.errors;
  EXPECT_EQ(fixtures::readFile(out_.file("window.json")), fixtures::readFile(headless.file("state.json")));
  EXPECT_EQ(fixtures::readFile(out_.file("window.png")), fixtures::readFile(headless.file("end.png")));
}

TEST_F(Recording, EscStopsTheReplayAndThePlayersGoOnFromThere) {
  // The replay types the names and, much later, a stake of 99; the player's 5 is kept out, Esc at 3
  // seconds stops the replay before the stake, and the players stake 7 themselves.
  std::ofstream(out_.file("replay.keys")) << "<seed:3> n abc<enter> xyz<enter> +20 99<enter> 1 +1 1\n";
  const fixtures::Captured window = fixtures::runCaptured(
      {"--data", data_, "--replay", out_.file("replay.keys"), "--record", out_.file("window.keys"), "--state",
       out_.file("window.json")},
      windowPressing({{1, '5'}, {3, 27}, {4, '7'}, {4, 13}, {5, '1'}, {6, '1'}, {15, 27}, {17, 'x'}}));
  EXPECT_EQ(window.exitCode, 0) << window.errors;
  EXPECT_EQ(window.errors, "chidon: replay stopped after 9 of 14 keys; the players go on from here\n");
  EXPECT_EQ(recordedKeys(out_.file("window.keys")),
            "<seed:3>\nnabc<enter>xyz<enter>\n+4 7<enter>\n+1 1\n+1 1\n+9 <esc>\n+2 x\n");

  const runtime::Result<fixtures::JsonObject> state =
      fixtures::parseFlatJson(fixtures::readFile(out_.file("window.json")));
  ASSERT_TRUE(state) << state.error();
  EXPECT_EQ(state->at("rightScore").number + state->at("leftScore").number, 150 + 150 + 2 * 7)
      << "the players' stake of 7, answered right";
  EXPECT_EQ(state->at("ending").text, "farewell");
}

TEST_F(Recording, AReplayWritesNoFileItsShotsName) {
  // A recording received from someone else: its shots aim at a file of the one who watches it, beside
  // it and elsewhere. None is written, and one line says why.
  std::ofstream(out_.file("notes.txt")) << "my notes";
  const std::string notes = out_.file("notes.txt");
  std::ofstream(out_.file("shared.keys"))
      << "<seed:3> n <shot:" << notes << "> abc<enter> <shot:" << out_.file("new.png")
      << "> xyz<enter> <SHOT:" << notes << ">\n";
  const fixtures::Captured window = fixtures::runCaptured(
      {"--data", data_, "--replay", out_.file("shared.keys"), "--state", out_.file("window.json")},
      windowPressing({{2, 27}, {4, 'x'}}));
  EXPECT_EQ(window.exitCode, 0) << window.errors;
  EXPECT_EQ(window.errors.substr(0, window.errors.find('\n') + 1),
            "chidon: " + out_.file("shared.keys") +
                ": its 3 <shot:> tokens are passed over: a replay writes no screenshots\n");
  EXPECT_EQ(fixtures::readFile(notes), "my notes");
  EXPECT_FALSE(std::filesystem::exists(out_.file("new.png")));
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(out_.path())) ++files;
  EXPECT_EQ(files, 3U) << "the notes, the recording and the state, nothing else";
}

TEST_F(Recording, WhenTheReplayIsUsedUpThePlayersKeysCountAgain) {
  std::ofstream(out_.file("names.keys")) << "<seed:3> n abc<enter> xyz<enter>\n";
  const fixtures::Captured window = fixtures::runCaptured(
      {"--data", data_, "--replay", out_.file("names.keys"), "--state", out_.file("window.json")},
      windowPressing({{2, 27}, {4, 'x'}}));
  EXPECT_EQ(window.exitCode, 0) << window.errors;
  EXPECT_EQ(window.errors, "chidon: the replay has come to its end; the players go on from here\n");
  EXPECT_NE(fixtures::readFile(out_.file("window.json")).find("\"ending\": \"farewell\""), std::string::npos)
      << "the player's Esc at the stake ended the game";
}

}  // namespace

}  // namespace chidon
