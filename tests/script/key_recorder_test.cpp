/*
 * Checks that the keys a game takes are written as a key script that replays with the same timing.
 * Two tests look at the text of a delay alone. The others go through the Recorder fixture: a
 * script feeds a headless backend, a recorder is opened on a file, Keyboard::waitKey takes the
 * keys, and the file is read back. The recorder is never handed a key: once open, it follows
 * Keyboard and Random by itself, so it must be opened before the first key is taken. Its text
 * grows in a ".part" file, and finish() moves that to the real name.
 */
#include "script/key_recorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "fixtures/data_set.h"
#include "platform/common/outputs.h"
#include "platform/headless/headless_backend.h"
#include "runtime/keyboard.h"
#include "runtime/machine.h"
#include "runtime/random.h"
#include "script/key_script.h"

namespace chidon {

namespace {

using script::DelayPrecision;
using script::recordedDelay;

// A delay counts from the moment the key before was taken, not from when it arrived. With taken 5
// and arrival 4.5 the difference is -0.5, which a script cannot say, so the text is empty. In
// microseconds, 2.2345678 - 1.5 = 0.7345678 is rounded to "+0.734568".
TEST(RecordedDelay, IsWhatTheScriptsTimingRuleGivesTheKey) {
  struct Case {
    const char* rule;
    double taken;
    double arrival;
    DelayPrecision precision;
    std::string delay;
  };
  const Case cases[] = {
      {"a key that arrived as the one before was taken has none", 5, 5, DelayPrecision::Exact, ""},
      {"so does one typed ahead, before the one before was taken", 5, 4.5, DelayPrecision::Exact, ""},
      {"seconds after the key before was taken", 2, 3.5, DelayPrecision::Exact, "+1.5"},
      {"the fewest decimals that add up exactly, after a time of the sound's samples", 145.0 / 48000,
       145.0 / 48000 + 0.25, DelayPrecision::Exact, "+0.25"},
      {"real time to the microsecond", 1.5, 2.2345678, DelayPrecision::Microseconds, "+0.734568"},
      {"less than half a microsecond is no delay", 10, 10.0000004, DelayPrecision::Microseconds, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(recordedDelay(c.taken, c.arrival, c.precision), c.delay) << c.rule;
}

TEST(RecordedDelay, AddsUpToTheArrivalToTheLastBit) {
  // Sums that round: the replay computes taken + delay, and must land on the very arrival time.
  const std::pair<double, double> times[] = {{0.1, 10.4},          {0.1, 0.30000000000000004},
                                             {3.0 / 48000, 7.0},   {1e6 + 0.1, 1e6 + 0.3},
                                             {86399.99, 86400.01}, {0, 1e-9},
                                             {2.675, 2.675 + 1.1}};
  for (const auto& [taken, arrival] : times) {
    const std::string delay = recordedDelay(taken, arrival, DelayPrecision::Exact);
    // The check must stop the test on an empty delay, since substr(1) below throws on an empty
    // string.
    ASSERT_EQ(delay.substr(0, 1), "+") << taken << " " << arrival;
    const std::optional<double> seconds = platform::parseDecimal(delay.substr(1));
    ASSERT_TRUE(seconds) << delay;
    // Compared bit for bit, not nearly: in doubles 0.1 + 0.2 gives 0.30000000000000004, so what
    // counts is the rounded sum, not the exact difference of the two times.
    EXPECT_EQ(taken + *seconds, arrival) << "taken " << taken << ", delay " << delay;
  }
}

// Binary mode keeps line ends as they were written. A file that cannot be opened reads as an empty
// string.
std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What a recording holds after its opening comment.
std::string recorded(const std::string& path) {
  std::string text = readAll(path);
  // Each pass jumps to the start of the next line. At the end of a text that is all comment,
  // compare sees an empty piece, which differs from "#", and the loop stops.
  std::size_t start = 0;
  while (text.compare(start, 1, "#") == 0) start = text.find('\n', start) + 1;
  return text.substr(start);
}

class Recorder : public testing::Test {
 protected:
  // The body runs before the members are destroyed, so the backend is detached while backend_
  // still exists.
  ~Recorder() override { runtime::detachBackend(); }
  void play(const std::string& script) {
    runtime::resetMachine();
    // The script must parse: its events are taken without a look at the error.
    backend_.emplace(script::parseKeyScript(script, "keys")->events);
    runtime::attachBackend(*backend_);
  }
  fixtures::TempDir dir_{"recorder"};
  // Empty until play() builds it, since the backend needs the events of the test's script.
  std::optional<platform::headless::HeadlessBackend> backend_;
};

TEST_F(Recorder, WritesEachKeyAsTheGameTakesItAndTheKeysBeforeTheSeedOnceItIsDrawn) {
  // Six keys, of which five are taken below: f and x before the seed, then a, b and Enter.
  play("+0.5 f +1 x +2 ab<enter> +0.25 <esc>");
  const std::string path = dir_.file("game.keys");
  const std::string part = path + ".part";  // where the recording grows until the run ends
  std::ofstream(path) << "the recording of before";
  const auto recorder = script::KeyRecorder::open(path, "in a test", DelayPrecision::Exact);
  ASSERT_EQ(recorder.error(), "");
  // With 0 as its last argument rfind can match only at the start, so this asks what the file
  // begins with.
  EXPECT_EQ(readAll(part).rfind("# chidon key script recorded with --record: a game played in a test.\n", 0),
            0U);
  EXPECT_NE(readAll(part).find("chidon --replay game.keys\n"), std::string::npos) << "how to watch it";
  EXPECT_NE(readAll(part).find("chidon --headless --keys game.keys "), std::string::npos)
      << "how to replay it";

  Keyboard::waitKey();
  Keyboard::waitKey();
  EXPECT_EQ(recorded(part), "") << "the keys wait for the seed, which goes before them";
  Random::seed(12.5);
  EXPECT_EQ(recorded(part), "<seed:12.5>\n+0.5 f\n+1 x") << "written at once, line end and all but the last";
  // b and Enter have no delay after a, so they join its token. That is why the last token is left
  // without a line end until a later key or finish() closes it.
  for (int i = 0; i < 3; ++i) Keyboard::waitKey();
  EXPECT_EQ(recorded(part), "<seed:12.5>\n+0.5 f\n+1 x\n+2 ab<enter>") << "typed ahead: one token";
  EXPECT_EQ(readAll(path), "the recording of before") << "until the end of the run";
  ASSERT_EQ((*recorder)->finish().error(), "");
  EXPECT_EQ(recorded(path), "<seed:12.5>\n+0.5 f\n+1 x\n+2 ab<enter>\n") << "the <esc> was never taken";
  EXPECT_FALSE(std::filesystem::exists(part)) << "renamed into place";

  // The recording plays back as it was played.
  const auto again = script::parseKeyScript(readAll(path), path);
  ASSERT_EQ(again.error(), "");
  EXPECT_EQ(again->seed, 12.5);
  EXPECT_EQ(again->events.size(), 5U);
}

TEST_F(Recorder, TheOpeningCommentNamesFilesByTheirNamesAloneEscaped) {
  // A recording is passed on: it says nothing of its maker's directories, and no name adds a line to it.
  play("");
  const std::string path = dir_.file("a\nb.keys");
  // Written raw, the line end would put the shot on a line of its own, where it would be read as a
  // token and not as comment.
  const auto recorder = script::KeyRecorder::open(path, "from keys\n<shot:x.png>", DelayPrecision::Exact);
  ASSERT_EQ(recorder.error(), "");
  ASSERT_EQ((*recorder)->finish().error(), "");
  const std::string text = readAll(path);
  EXPECT_EQ(text.find(dir_.path()), std::string::npos) << text;
  EXPECT_NE(text.find("chidon --replay a\\nb.keys\n"), std::string::npos) << text;
  EXPECT_NE(text.find("a game played from keys\\n<shot:x.png>.\n"), std::string::npos) << text;
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4) << "the four lines of the comment:\n" << text;
  const auto again = script::parseKeyScript(text, path);
  ASSERT_EQ(again.error(), "");
  EXPECT_TRUE(again->events.empty()) << "all of it a comment";
}

TEST_F(Recorder, KeepsWhatTheRunTookWhenItEndsBeforeTheSeed) {
  play("+1 n");
  const std::string path = dir_.file("short.keys");
  const auto recorder = script::KeyRecorder::open(path, "in a test", DelayPrecision::Exact);
  ASSERT_EQ(recorder.error(), "");
  Keyboard::waitKey();
  ASSERT_EQ((*recorder)->finish().error(), "");
  // No seed was drawn, so finish() itself writes the key held back, with no seed token before it.
  EXPECT_EQ(recorded(path), "+1 n\n");
}

TEST_F(Recorder, AFileThatCannotBeWrittenIsSaidWithItsName) {
  play("");
  // The folder "no/dir" is never made. The message names the path that was asked for, not the
  // ".part" beside it.
  const auto recorder =
      script::KeyRecorder::open(dir_.file("no/dir/x.keys"), "in a test", DelayPrecision::Exact);
  EXPECT_EQ(recorder.error(), dir_.file("no/dir/x.keys") + ": cannot be written (no such directory)");
}

}  // namespace

}  // namespace chidon
