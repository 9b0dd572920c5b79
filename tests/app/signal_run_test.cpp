// A headless run stopped from outside while it plays a long game: a signal ends it through the game's
// usual ending, every output whole and "ending": "signal", with the shell's code for the signal; a kill,
// which nothing can catch, leaves the recording's PATH.part a whole script up to its last key and every
// file of before as it was.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "fixtures/child_process.h"
#include "fixtures/data_set.h"
#include "fixtures/headless_run.h"
#include "fixtures/png_file.h"
#include "script/key_script.h"

namespace chidon {
namespace {

// What the file holds so far: nothing while the run has not made it yet.
std::string readSoFar(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A stream that failed to open yields an iterator equal to the end one, so a missing file reads
  // as an empty string, not as an error. This lets startPlaying poll for a file the child has yet
  // to create, but a caller cannot tell a missing file from an empty one.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Rounds enough to play for seconds with every output asked for, far longer than the signal takes to come.
constexpr int kLongGameRounds = 4000;

// Takes the four bytes from the highest down, shifting the earlier ones up each time: 24 08 00 00
// in hex gives 0, 0, 8, then 8 * 256 + 36 = 2084. The caller must make sure that at + 3 lies
// inside bytes, as nothing is checked here. The cast to unsigned char keeps a byte above 127 from
// being widened as a negative number and setting the higher bits.
std::uint32_t littleEndian32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i)
    value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return value;
}

class StoppedRun : public testing::Test {
 protected:
  StoppedRun() {
    fixtures::writeDataSet(data_.path());
    // The temporary stream is closed at the end of the statement, so the script is complete on
    // disk before a child is started to read it.
    std::ofstream(out_.file("keys.txt")) << fixtures::balancedGame(kLongGameRounds);
    // These two texts mark the files as untouched: a run that ends in order replaces them, and a
    // killed one must leave them exactly so.
    std::ofstream(out_.file("game.keys")) << "the recording before";
    std::ofstream(out_.file("state.json")) << "the state before";
  }

  // Starts the long game with every output and waits until it plays: its recording has its seed.
  std::unique_ptr<fixtures::RunningChild> startPlaying() {
    fixtures::ChildOptions options;
    options.watchdogSeconds = 120;
    options.fileSizeLimitBytes = 1UL << 30;  // should the signal go unheard, the disk is not filled
    auto child =
        std::make_unique<fixtures::RunningChild>(std::vector<std::string>{fixtures::chidonExecutable(),
                                                                          "--headless",
                                                                          "--data",
                                                                          data_.path(),
                                                                          "--keys",
                                                                          out_.file("keys.txt"),
                                                                          "--seed",
                                                                          "1",
                                                                          "--record",
                                                                          out_.file("game.keys"),
                                                                          "--state",
                                                                          out_.file("state.json"),
                                                                          "--tones",
                                                                          out_.file("tones.txt"),
                                                                          "--wav",
                                                                          out_.file("run.wav"),
                                                                          "--video",
                                                                          out_.file("run.gif"),
                                                                          "--shot",
                                                                          out_.file("end.png")},
                                                 options);
    // The wait is bounded at half the child's watchdog time, so a run that never gets going is
    // noticed here first.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (readSoFar(out_.file("game.keys.part")).find("<seed:1>") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The child is handed back even when the deadline passed without the seed showing up. A fatal
    // gtest assertion cannot stand in a function that returns a value, so each test looks for the
    // seed again before it sends its signal.
    return child;
  }

  fixtures::TempDir data_{"stopped-data"};
  fixtures::TempDir out_{"stopped"};
};

TEST_F(StoppedRun, ASignalEndsTheRunWithEveryOutputWhole) {
  struct Case {
    const char* rule;
    int signal;
  };
  const Case cases[] = {
      {"SIGINT, as Ctrl-C sends it: 130", SIGINT},
      {"SIGTERM, as kill sends it: 143", SIGTERM},
      {"SIGHUP, as a closed terminal sends it: 129", SIGHUP},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    // The case before has renamed its recording over this file, so the old text is put back for
    // each signal. The .part file must be gone as well, or the wait in startPlaying would find the
    // earlier run's seed and return at once.
    std::ofstream(out_.file("game.keys")) << "the recording before";
    const std::unique_ptr<fixtures::RunningChild> child = startPlaying();
    ASSERT_NE(readSoFar(out_.file("game.keys.part")).find("<seed:1>"), std::string::npos)
        << "the game never began";
    ASSERT_EQ(::kill(child->pid(), c.signal), 0);
    const fixtures::ChildRun run = child->wait();
    // A run ended by the watchdog or by a signal has no exit code of its own to compare, so both
    // are ruled out first.
    ASSERT_FALSE(run.timedOut) << "the signal was not heard";
    ASSERT_TRUE(run.exited) << "ended by signal " << run.signal;
    EXPECT_EQ(run.exitCode, 128 + c.signal) << run.errors;
    EXPECT_EQ(run.errors, "");

    const runtime::Result<fixtures::JsonObject> state =
        fixtures::parseFlatJson(readSoFar(out_.file("state.json")));
    ASSERT_TRUE(state) << state.error();
    EXPECT_EQ(state->at("ending").text, "signal");
    EXPECT_FALSE(std::filesystem::exists(out_.file("game.keys.part"))) << "the recording renamed into place";
    const auto recorded = script::parseKeyScript(readSoFar(out_.file("game.keys")), "game.keys");
    ASSERT_EQ(recorded.error(), "");
    EXPECT_FALSE(recorded->events.empty()) << "the keys taken before the seed was drawn, at least";
    EXPECT_TRUE(fixtures::parseToneLog(readSoFar(out_.file("tones.txt"))));
    const std::string wav = readSoFar(out_.file("run.wav"));
    // This has to come before the header is read: the second size field reaches up to byte 43, and
    // size() - 44 is unsigned and would wrap round on a shorter file.
    ASSERT_GT(wav.size(), 44U);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    // The first size field leaves out the 8 bytes up to its own end, the second the whole 44-byte
    // header. A file of 1044 bytes must hold 1036 at offset 4 and 1000 at offset 40.
    EXPECT_EQ(littleEndian32(wav, 4), wav.size() - 8) << "the header counts every byte written";
    EXPECT_EQ(littleEndian32(wav, 40), wav.size() - 44);
    const std::string gif = readSoFar(out_.file("run.gif"));
    EXPECT_EQ(gif.substr(0, 6), "GIF89a");
    EXPECT_EQ(gif.back(), ';') << "the GIF's trailer: the file ends whole";
    const runtime::Result<fixtures::PngFile> shot = fixtures::readPng(out_.file("end.png"));
    EXPECT_TRUE(shot) << shot.error();
  }
}

TEST_F(StoppedRun, AKillLeavesTheRecordingWholeUpToItsLastKeyAndTheFilesOfBefore) {
  const std::unique_ptr<fixtures::RunningChild> child = startPlaying();
  ASSERT_NE(readSoFar(out_.file("game.keys.part")).find("<seed:1>"), std::string::npos)
      << "the game never began";
  // The process gets no chance to flush or rename after this signal, so the .part file holds just
  // what had already been handed to the system.
  ASSERT_EQ(::kill(child->pid(), SIGKILL), 0);
  const fixtures::ChildRun run = child->wait();
  EXPECT_EQ(run.signal, SIGKILL);
  EXPECT_EQ(readSoFar(out_.file("game.keys")), "the recording before");
  EXPECT_EQ(readSoFar(out_.file("state.json")), "the state before");
  const auto part = script::parseKeyScript(readSoFar(out_.file("game.keys.part")), "game.keys.part");
  ASSERT_EQ(part.error(), "") << "a script that plays, up to its last key";
  EXPECT_EQ(part->seed, 1);
}

}  // namespace
}  // namespace chidon
