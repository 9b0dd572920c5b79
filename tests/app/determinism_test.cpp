// The same key script and seed give the same run, byte for byte: the state, the tone log, the WAV, the
// screenshot at the end and those the script takes, across eight runs of the program at once.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "fixtures/child_process.h"
#include "fixtures/data_set.h"
#include "fixtures/tool_files.h"

namespace chidon {

namespace {

constexpr std::size_t kRuns = 8;

// Start-up with the instructions, names, two text rounds with a question left to run out, a map
// round, a stake typed and taken back, Esc and the farewell; shots along the way.
constexpr const char* kScript =
    "f <shot:instructions.png> x abc<enter> xyz<enter> <shot:stake.png>\n"
    "10<enter> 1 +2 <shot:question.png> 1\n"
    "5<enter> 2 +11 <shot:timed-out.png>\n"
    "7<enter> 4 +1.5 <shot:map.png> 2\n"
    "1<backspace>3<enter> 3 1 <esc> +0.5 <shot:farewell.png> x\n";

const std::vector<std::string> kOutputs{"state.json",       "tones.txt",   "run.wav",      "end.png",
                                        "instructions.png", "stake.png",   "question.png", "timed-out.png",
                                        "map.png",          "farewell.png"};

TEST(Determinism, EightRunsAtOnceGiveTheSameBytes) {
  const fixtures::TempDir dataDir("same-data");
  const std::string data = fixtures::writeDataSet(dataDir.path());
  const fixtures::TempDir scripts("same-script");
  std::ofstream(scripts.file("keys.txt")) << kScript;

  std::vector<fixtures::TempDir> outs;
  std::vector<std::string> directories;
  std::vector<std::vector<std::string>> commands;
  for (std::size_t i = 0; i < kRuns; ++i) {
    outs.emplace_back("same-" + std::to_string(i));
    directories.push_back(outs.back().path());
    // Relative outputs: every run writes the same names in a directory of its own.
    commands.push_back({fixtures::chidonExecutable(), "--headless", "--data", data, "--keys",
                        scripts.file("keys.txt"), "--seed", "42", "--state", "state.json", "--tones",
                        "tones.txt", "--wav", "run.wav", "--shot", "end.png"});
  }
  const std::vector<fixtures::ChildRun> runs = fixtures::runChildren(commands, {}, directories);

  for (std::size_t i = 0; i < kRuns; ++i) {
    ASSERT_TRUE(runs[i].exited) << "run " << i << ": signal " << runs[i].signal << "\n" << runs[i].errors;
    EXPECT_EQ(runs[i].exitCode, 0) << "run " << i << ": " << runs[i].errors;
  }
  for (const std::string& name : kOutputs) {
    const std::string first = fixtures::readFile(outs[0].file(name));
    EXPECT_GT(first.size(), 20u) << name << " is written";
    for (std::size_t i = 1; i < kRuns; ++i)
      EXPECT_TRUE(fixtures::readFile(outs[i].file(name)) == first) << name << " of run " << i;
  }
  EXPECT_NE(fixtures::readFile(outs[0].file("question.png")), fixtures::readFile(outs[0].file("map.png")))
      << "the shots show the game";
}

}  // namespace

}  // namespace chidon
