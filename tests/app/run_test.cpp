// Whole runs through runChidon: exit codes, and the form of what a headless run writes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures/child_process.h"
#include "fixtures/data_set.h"
#include "fixtures/headless_run.h"
#include "fixtures/png_file.h"
#include "fixtures/tool_files.h"
#include "runtime/files.h"
#include "runtime/output/quote.h"
#include "runtime/render.h"

namespace chidon {

namespace {

using fixtures::runCaptured;
using fixtures::runHeadless;

// From the greeting (no instructions) through both names to the first stake, where the script ends.
constexpr const char* kToFirstStake = "n abc<enter> xyz<enter>";

// Builds the number from its highest byte down, so each step shifts what is already there up by
// one byte. The bytes 80 BB 00 00 give 0, 0, 187 and then 187 * 256 + 128 = 48000. The string is
// indexed without a bounds check, so a caller must first know that at + size lies within it, and
// more than four bytes would not fit the result.
std::uint32_t littleEndian(const std::string& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  // The index is signed so that the loop can end below 0. Each byte goes through uint8_t because
  // plain char may be signed, and 0x80 would then count as -128 instead of 128.
  for (int i = size - 1; i >= 0; --i)
    value = value * 256 + static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
  return value;
}

// Google Test makes a new fixture object for each test, so every test gets a data directory of its
// own and may run in any order.
class Run : public testing::Test {
 protected:
  fixtures::TempDir dataDir_{"data"};
  // Must stay below dataDir_: members are initialised in the order they are declared, and this one
  // needs the directory's path.
  std::string data_ = fixtures::writeDataSet(dataDir_.path());
};

// A key script writes only where the one who runs it said: a .png file under the current directory or
// --shot-dir, replacing no file but a PNG; anything else refuses the script before the game begins.
TEST_F(Run, AScriptsShotsGoOnlyWhereThePlayerSaid) {
  const fixtures::TempDir current("shots-cwd");
  const fixtures::TempDir elsewhere("shots-elsewhere");
  // The folder must exist beforehand for the sub/B.PNG case; that case is about where a shot may
  // go and about the capitals of its ending, not about making folders.
  std::filesystem::create_directory(current.file("sub"));
  // Text under a .png name: the ending alone would let the shot through, so only a look at the
  // file's content can refuse it. The text is read again after the loop.
  std::ofstream(current.file("notes.png")) << "my notes";
  // The link itself stands in the current directory, but its target is outside and does not exist
  // yet. A check of the link's own path would pass it; the place it leads to has to be judged.
  std::filesystem::create_symlink(elsewhere.file("out.png"), current.file("leads-out.png"));
  const std::string outside = "a shot is saved under the current directory; --shot-dir DIR allows another";
  struct Case {
    const char* rule;
    std::string shot;
    std::vector<std::string> more;  // options after the script's
    std::string problem;            // the script's refusal; empty: the shot is written at its path
    std::string written;            // where, when it is
  };
  const Case cases[] = {
      {"in the current directory", "a.png", {}, "", current.file("a.png")},
      {"in a folder below it, in capitals", "sub/B.PNG", {}, "", current.file("sub/B.PNG")},
      {"above it", "../c.png", {}, outside, ""},
      {"elsewhere by its full path", elsewhere.file("d.png"), {}, outside, ""},
      {"elsewhere, with --shot-dir naming that place",
       elsewhere.file("d.png"),
       {"--shot-dir", elsewhere.path()},
       "",
       elsewhere.file("d.png")},
      {"through a link that leads out", "leads-out.png", {}, outside, ""},
      {"a file that is not a .png", "notes.txt", {}, "a shot is saved as a .png file", ""},
      {"over a file that is not a PNG", "notes.png", {}, "it would replace a file that is not a PNG", ""},
  };
  for (const Case& c : cases) {
    // The temporary stream is closed at the end of this statement, so the script is complete on
    // disk before the child starts. Opening it again in the next round empties it first. The
    // closing Esc and x take an accepted script to the farewell, hence the exit code of 0 below.
    std::ofstream(current.file("keys.txt")) << "n abc<enter> xyz<enter> <shot:" << c.shot << "> <esc> x";
    std::vector<std::string> args{
        fixtures::chidonExecutable(), "--headless", "--data", data_, "--keys", "keys.txt"};
    args.insert(args.end(), c.more.begin(), c.more.end());
    fixtures::ChildOptions options;
    // The rule depends on the current directory, so the program runs as a child with a directory
    // of its own and the test process keeps its own. The relative keys.txt is found there too, and
    // the refusal repeats that name just as it was given.
    options.workingDirectory = current.path();
    const fixtures::ChildRun run = fixtures::runChild(args, options);
    if (c.problem.empty()) {
      EXPECT_EQ(run.exitCode, 0) << c.rule << ": " << run.errors;
      EXPECT_TRUE(fixtures::readPng(c.written)) << c.rule;
    } else {
      EXPECT_EQ(run.exitCode, 2) << c.rule;
      EXPECT_EQ(run.errors, "chidon: keys.txt:1: bad token " + runtime::quoted("<shot:" + c.shot + ">") +
                                " (" + c.problem + ")\n")
          << c.rule;
    }
  }
  // Looked at after the whole table, so these checks also catch a run that reported a refusal and
  // still wrote the file.
  EXPECT_EQ(fixtures::readFile(current.file("notes.png")), "my notes");
  EXPECT_FALSE(std::filesystem::exists(elsewhere.file("out.png"))) << "nothing through the link";
  EXPECT_FALSE(std::filesystem::exists(current.path() + "/../c.png"));
}

TEST_F(Run, TheStateGoesToStandardOutputAndAPathIsQuotedInEveryLine) {
  const fixtures::TempDir out("quoted");
  std::ofstream(out.file("keys.txt")) << "n <esc>";
  const fixtures::Captured toOutput =
      runCaptured({"--headless", "--data", data_, "--keys", out.file("keys.txt"), "--state", "-"});
  EXPECT_NE(toOutput.output.find("\"ending\": \"script-ended\""), std::string::npos) << toOutput.output;
  EXPECT_FALSE(std::filesystem::exists("-")) << "no file called -";

  // A line end in a path cannot forge a second line of the program's.
  const std::string forged = out.file("missing/x\nchidon: all is well.wav");
  // The path holds a real line feed, while the expected message shows a backslash and an n, which
  // keeps it to one line. The folder named missing was never made, so the write has to fail.
  const fixtures::Captured wav =
      runCaptured({"--headless", "--data", data_, "--keys", out.file("keys.txt"), "--wav", forged});
  EXPECT_EQ(wav.exitCode, 1);
  EXPECT_EQ(wav.errors, "chidon: " + out.file("missing/x\\nchidon: all is well.wav") +
                            ": cannot be written (no such directory)\n");
  // 1e400 is also beyond the range of a double, but the expected message names the exponent: the
  // form of the number is what gets refused, not its size.
  const fixtures::Captured seed = runCaptured({"--headless", "--data", data_, "--seed", "1e400"});
  EXPECT_EQ(seed.errors,
            "chidon: --seed needs a number, not \"1e400\": it has an exponent; a number here is digits with "
            "at most "
            "one point (see chidon --help)\n");
}

// Each row gives a command line, the exit code it must end with and a piece of text that must be
// said. In this table 0 is a request answered, 2 a command line or script refused, and 3 a script
// that ended while the game still waited for a key.
TEST_F(Run, ExitCodesTellHowTheRunEnded) {
  fixtures::TempDir scripts("scripts");
  // The fault stands on the second line in this script and the next two, and on the third in the
  // last one, where a comment line comes between. The expected messages can therefore tell a true
  // line count from a constant 1, and show that comment lines are counted.
  std::ofstream(scripts.file("bad.txt")) << "n\n<bogus>";
  // The delay is in seconds, so this one is some 300,000 years long. It is well formed as a number
  // and has to be refused for its length.
  std::ofstream(scripts.file("long.txt")) << "n\n+10000000000000 x";
  std::ofstream(scripts.file("late-seed.txt")) << "n abc<enter>\n<seed:3>";
  std::ofstream(scripts.file("two-seeds.txt")) << "<seed:3>\n# again\n<seed:4> n";
  struct Case {
    const char* rule;
    std::vector<std::string> args;
    int exitCode;
    std::string mentions;  // on standard error, or standard output for a code of 0
  };
  const std::vector<Case> cases{
      {"help", {"--help"}, 0, "--headless"},
      {"version", {"--version"}, 0, "chidon "},
      {"an unknown option", {"--bogus"}, 2, "--bogus"},
      {"--data names no directory",
       {"--headless", "--data", data_ + "/nowhere"},
       2,
       "nowhere: not a directory"},
      {"a broken key script",
       {"--headless", "--data", data_, "--keys", scripts.file("bad.txt")},
       2,
       "bad.txt:2: bad token \"<bogus>\""},
      {"a delay longer than any game",
       {"--headless", "--data", data_, "--keys", scripts.file("long.txt")},
       2,
       "long.txt:2: bad token \"+10000000000000\""},
      {"a seed after the first key",
       {"--headless", "--data", data_, "--keys", scripts.file("late-seed.txt")},
       2,
       "late-seed.txt:2: bad token \"<seed:3>\""},
      {"a second seed",
       {"--headless", "--data", data_, "--keys", scripts.file("two-seeds.txt")},
       2,
       "two-seeds.txt:3: bad token \"<seed:4>\""},
      {"a broken script to replay in the window",
       {"--data", data_, "--replay", scripts.file("bad.txt")},
       2,
       "bad.txt:2: bad token \"<bogus>\""},
      {"a key script that cannot be read",
       {"--headless", "--data", data_, "--keys", scripts.file("none.txt")},
       2,
       "none.txt"},
      {"a key script that is a device is refused unread",
       {"--headless", "--data", data_, "--keys", "/dev/zero"},
       2,
       "chidon: /dev/zero: is not a regular file"},
      {"no key at all: the greeting waits and the script has ended", {"--headless", "--data", data_}, 3, ""},
      {"--help with anything else", {"--help", "--data", data_}, 2, "--help stands alone"},
      {"--version after an option", {"--headless", "--version"}, 2, "--version stands alone"},
  };
  for (const Case& c : cases) {
    const fixtures::Captured run = runCaptured(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.rule << ": " << run.errors;
    const std::string& said = c.exitCode == 0 ? run.output : run.errors;
    EXPECT_NE(said.find(c.mentions), std::string::npos) << c.rule << ": " << said;
    // A refusal is held to exactly one line by counting line ends, so a second message or a usage
    // text printed after it would fail here.
    if (c.exitCode == 2) {
      EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << c.rule << ": " << said;
    }
  }
}

TEST_F(Run, TheKeyScriptCanComeFromStandardInput) {
  std::istringstream keys(kToFirstStake);
  // runCaptured runs the program inside this process, so giving std::cin another buffer is enough
  // to feed it the script.
  std::streambuf* saved = std::cin.rdbuf(keys.rdbuf());
  fixtures::TempDir out("stdin");
  const fixtures::Captured run =
      runCaptured({"--headless", "--data", data_, "--keys", "-", "--state", out.file("state.json")});
  // Put back before any check. The keys stream dies with this test, and std::cin would otherwise
  // be left with a pointer to a buffer that is gone.
  std::cin.rdbuf(saved);
  EXPECT_EQ(run.exitCode, 3) << run.errors;
  EXPECT_NE(fixtures::readFile(out.file("state.json")).find("\"leftName\": \"868891\""), std::string::npos);
}

TEST_F(Run, AKeyScriptOnStandardInputIsBoundedAsAFileIs) {
  // One byte past the limit, the smallest size that must be refused. The script is nothing but
  // blanks, so there is no bad token in it that could cause the refusal instead.
  std::istringstream keys(std::string(runtime::kLargestFileBytes + 1, ' '));
  std::streambuf* saved = std::cin.rdbuf(keys.rdbuf());
  const fixtures::Captured run = runCaptured({"--headless", "--data", data_, "--keys", "-"});
  std::cin.rdbuf(saved);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.errors, "chidon: -: the key script is larger than 16 MiB\n");
}

TEST_F(Run, TheFarewellEndsTheRunWithCodeZero) {
  const fixtures::HeadlessRun run = runHeadless(data_, std::string(kToFirstStake) + " <esc> x");
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.ending(), "farewell");
}

TEST_F(Run, AMissingDataFileIsAnErrorNamingIt) {
  fixtures::TempDir broken("broken");
  fixtures::DataSetOptions options;
  // The script goes no further than the first stake, so this picture has to be one the game asks
  // for by then.
  options.omit = {"vemko.gif"};
  const fixtures::HeadlessRun run =
      runHeadless(fixtures::writeDataSet(broken.path(), options), kToFirstStake);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.errors.find("vemko.gif"), std::string::npos) << run.errors;
  EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
  EXPECT_EQ(run.ending(), "error") << "the state is written whatever the ending";
}

TEST_F(Run, TheStateHoldsEveryFieldInItsForm) {
  // The last Enter comes two seconds after the last letter was taken.
  const fixtures::HeadlessRun run = runHeadless(data_, "n abc<enter> xyz +2 <enter>");
  ASSERT_EQ(run.exitCode, 3) << run.errors;
  // The names are compared as whole sets, so a field added to the state fails this test just as a
  // missing one does. Whoever adds a field extends this list and one of the two lists of kinds
  // below.
  std::set<std::string> names;
  for (const auto& [name, value] : run.state) names.insert(name);
  const std::set<std::string> expected{
      "rightName", "leftName",      "rightScore",   "leftScore",      "turnName",    "turnScore", "bet",
      "betText",   "key",           "lastCorrect",  "feedbackColour", "wheelCached", "mapCached", "ending",
      "time",      "rightNameText", "leftNameText", "turnNameText",   "waitingFor",  "choices"};
  EXPECT_EQ(names, expected);
  using Kind = fixtures::JsonValue::Kind;
  for (const char* text : {"rightName", "leftName", "turnName", "betText", "key", "ending", "rightNameText",
                           "leftNameText", "turnNameText", "waitingFor"}) {
    EXPECT_EQ(run.state.at(text).kind, Kind::String) << text;
  }
  for (const char* number : {"rightScore", "leftScore", "turnScore", "bet", "lastCorrect", "feedbackColour",
                             "wheelCached", "mapCached", "time", "choices"}) {
    EXPECT_EQ(run.state.at(number).kind, Kind::Number) << number;
  }
  // Names are code page 862 bytes, written as lowercase hex.
  EXPECT_EQ(run.state.at("rightName").text, "819099");
  // text() turns the hex back into bytes, while state.at() above gives the hex digits as they
  // stand in the file.
  EXPECT_EQ(run.text("leftName"), "\x86\x88\x91");
  // No stake has been settled yet, so this is the score a player starts with.
  EXPECT_EQ(run.number("rightScore"), 150);
  EXPECT_EQ(run.number("wheelCached"), 1) << "the stake screen shows the wheel";
  EXPECT_EQ(run.number("mapCached"), 0);
  EXPECT_EQ(run.ending(), "script-ended");
  EXPECT_GE(run.number("time"), 2) << "virtual seconds";
}

// Beside its code page 862 bytes, each name stands as the players read it: UTF-8 in the order it was
// typed, the logical order of Hebrew.
TEST_F(Run, TheStateGivesEachNameAsItReads) {
  struct Case {
    const char* rule;
    std::string script;
    std::string right;  // rightNameText
    std::string left;   // leftNameText
  };
  // The keys stand for letters as on a Hebrew keyboard: a, b, c are shin, nun, bet, which are 99,
  // 90, 81 in code page 862. The state stores that name as 819099, last letter first, so the
  // readable form has to turn it round again.
  const Case cases[] = {
      {"letters in the order typed, though stored the other way round", "n abc<enter> xyz<enter>", "שנב",
       "סטז"},
      {"a hyphen and a space keep their places", "n t-t<enter> c<space>c<enter>", "א-א", "ב ב"},
      {"Backspace starts the name again with the space it leaves first", "n ab<backspace>t<enter> xyz<enter>",
       " א", "סטז"},
  };
  for (const Case& c : cases) {
    const fixtures::HeadlessRun run = runHeadless(data_, c.script);
    ASSERT_EQ(run.exitCode, 3) << c.rule << ": " << run.errors;
    EXPECT_EQ(run.state.at("rightNameText").text, c.right) << c.rule;
    EXPECT_EQ(run.state.at("leftNameText").text, c.left) << c.rule;
    // The script does not settle whose turn it is, so the expected reading is chosen by comparing
    // the stored bytes of the names.
    const std::string turn = run.text("turnName") == run.text("rightName") ? c.right : c.left;
    EXPECT_EQ(run.state.at("turnNameText").text, turn) << c.rule;
  }
}

// A key script that runs out says so on standard error, once, with the virtual time the state holds.
TEST_F(Run, AKeyScriptThatRunsOutIsOneLineWithTheVirtualTime) {
  const fixtures::HeadlessRun run = runHeadless(data_, std::string(kToFirstStake) + " +2.5 1");
  ASSERT_EQ(run.exitCode, 3);
  const std::string start = "chidon: the key script ended while the game waited for a key (virtual time ";
  const std::string end = " s)\n";
  // With a start position of 0, rfind can match only at the very beginning, which makes this a
  // test for a prefix.
  ASSERT_EQ(run.errors.rfind(start, 0), 0u) << run.errors;
  // Without this, the length worked out for the number below could wrap round, being unsigned.
  // Asking for more than the two ends together also leaves at least one character for std::stod,
  // which throws when it finds no number.
  ASSERT_GT(run.errors.size(), start.size() + end.size()) << run.errors;
  EXPECT_EQ(run.errors.substr(run.errors.size() - end.size()), end) << run.errors;
  const std::string seconds = run.errors.substr(start.size(), run.errors.size() - start.size() - end.size());
  // Compared exactly: the message and the state must give the same figure, not two different
  // roundings of one time.
  EXPECT_EQ(std::stod(seconds), run.number("time")) << run.errors;
  EXPECT_GE(run.number("time"), 2.5) << "the delay before the last key counts";
}

TEST_F(Run, TheSameSeedGivesTheSameRun) {
  const std::string script = std::string(kToFirstStake) + " 10<enter> 1 +2 1 12<enter> 2";
  const fixtures::HeadlessRun first = runHeadless(data_, script);
  const fixtures::HeadlessRun second = runHeadless(data_, script);
  // Two runs that both failed to write a state would compare equal below, so there must be one to
  // compare.
  ASSERT_FALSE(first.state.empty());
  EXPECT_EQ(fixtures::readFile(first.file("state.json")), fixtures::readFile(second.file("state.json")));
  EXPECT_EQ(fixtures::readFile(first.file("tones.txt")), fixtures::readFile(second.file("tones.txt")));
}

TEST_F(Run, ShotsAreIndexedPngsOfTheScreen) {
  fixtures::TempDir out("shots");
  // The path is taken from out before the directory is moved into the run below. From then on the
  // files are reached through run.file(), and out must not be used again.
  const std::string script = "<shot:" + out.file("greeting.png") + "> " + kToFirstStake;
  fixtures::RunOptions options;
  options.shot = true;
  const fixtures::HeadlessRun run = fixtures::runHeadlessIn(std::move(out), data_, script, options);
  ASSERT_EQ(run.exitCode, 3) << run.errors;
  struct Shot {
    std::string file;
    int width, height;
    std::size_t colours;
  };
  // The first shot is taken by the script before any key, in the 640 by 400 screen of 16 colours;
  // the second is the one options.shot asks for at the end of the run, in the 320 by 200 screen of
  // 256.
  for (const Shot& shot :
       {Shot{run.file("greeting.png"), 640, 400, 16}, Shot{run.file("end.png"), 320, 200, 256}}) {
    const runtime::Result<fixtures::PngFile> png = fixtures::readPng(shot.file);
    ASSERT_TRUE(png) << png.error();
    // Colour type 3 is PNG's palette form. The depth is 8 bits for both shots, even though 16
    // colours would fit in 4.
    EXPECT_EQ(png->colourType, 3) << shot.file;
    EXPECT_EQ(png->bitDepth, 8) << shot.file;
    EXPECT_EQ(png->width, shot.width) << shot.file;
    EXPECT_EQ(png->height, shot.height) << shot.file;
    EXPECT_GE(png->palette.size(), shot.colours) << shot.file;
    // An assertion, so that the first bad pixel ends the test instead of printing up to 256000
    // failures. It can only fail for the greeting, as no byte reaches 256.
    for (std::uint8_t index : png->pixels) ASSERT_LT(index, shot.colours) << shot.file;
  }
}

TEST_F(Run, TheToneLogHasFourNumbersALineInTimeOrder) {
  const fixtures::HeadlessRun run = runHeadless(data_, kToFirstStake);
  ASSERT_FALSE(run.tones.empty()) << "the opening tune is logged";
  const std::string log = fixtures::readFile(run.file("tones.txt"));
  // The set has no minus sign and no letter e, so a negative time or a value printed as 1e-05
  // fails here.
  EXPECT_EQ(log.find_first_not_of("0123456789. \n"), std::string::npos) << "plain decimals, blanks, lines";
  bool sawPause = false;
  for (std::size_t i = 0; i < run.tones.size(); ++i) {
    const fixtures::ToneRow& row = run.tones[i];
    EXPECT_GE(row.startSeconds, row.queuedSeconds) << "line " << i + 1;
    EXPECT_GE(row.durationSeconds, 0) << "line " << i + 1;
    if (i > 0) {
      EXPECT_GE(row.startSeconds, run.tones[i - 1].startSeconds) << "line " << i + 1;
    }
    sawPause = sawPause || row.frequencyHz == 0;
  }
  EXPECT_TRUE(sawPause) << "the tune's articulation gaps are logged as pauses";
}

TEST_F(Run, TheWavHoldsTheWholeTimelineAsMono16Bit48k) {
  fixtures::RunOptions options;
  options.wav = true;
  const fixtures::HeadlessRun run = runHeadless(data_, kToFirstStake, options);
  ASSERT_EQ(run.exitCode, 3) << run.errors;
  const std::string wav = fixtures::readFile(run.file("run.wav"));
  // The header fields below are read at fixed places up to byte 44, and littleEndian does not
  // check bounds.
  ASSERT_GE(wav.size(), 44U);
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  // The RIFF size leaves out the eight bytes of the tag and of the size field itself.
  EXPECT_EQ(littleEndian(wav, 4, 4), wav.size() - 8);
  EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(littleEndian(wav, 16, 4), 16U);     // format chunk size
  EXPECT_EQ(littleEndian(wav, 20, 2), 1U);      // PCM
  EXPECT_EQ(littleEndian(wav, 22, 2), 1U);      // mono
  EXPECT_EQ(littleEndian(wav, 24, 4), 48000U);  // samples a second
  EXPECT_EQ(littleEndian(wav, 28, 4), 96000U);  // bytes a second
  EXPECT_EQ(littleEndian(wav, 32, 2), 2U);      // bytes a frame
  EXPECT_EQ(littleEndian(wav, 34, 2), 16U);     // bits a sample
  EXPECT_EQ(wav.substr(36, 4), "data");
  const std::uint32_t dataBytes = littleEndian(wav, 40, 4);
  EXPECT_EQ(dataBytes, wav.size() - 44);
  // The timeline ends where the last logged tone or pause ends.
  const fixtures::ToneRow& last = run.tones.back();
  // Two bytes make a sample, so 96000 bytes are 48000 samples, or one second. The tolerance of one
  // sample leaves room for rounding the end time.
  EXPECT_NEAR(dataBytes / 2.0, (last.startSeconds + last.durationSeconds) * 48000, 1.0);
  bool sound = false;
  for (std::size_t i = 44; i + 1 < wav.size() && !sound; i += 2) sound = wav[i] != 0 || wav[i + 1] != 0;
  EXPECT_TRUE(sound);
}

TEST_F(Run, TheWavEndsWithoutAClick) {
  // A question left unanswered: the run ends at the next stake, with the wrong answer's tones the last
  // thing on the timeline. The last of them fades out over the file's last samples instead of stopping
  // at full level.
  fixtures::RunOptions options;
  options.wav = true;
  const fixtures::HeadlessRun run = runHeadless(data_, std::string(kToFirstStake) + " 10<enter> 1", options);
  ASSERT_EQ(run.exitCode, 3) << run.errors;
  ASSERT_FALSE(run.tones.empty());
  EXPECT_GT(run.tones.back().frequencyHz, 0) << "the timeline ends in a tone";
  const std::string wav = fixtures::readFile(run.file("run.wav"));
  const std::size_t samples = (wav.size() - 44) / 2;
  // 2400 samples are 50 ms. The subtractions from samples below are unsigned and would wrap round
  // in a shorter file.
  ASSERT_GT(samples, 2400U);
  // The sign comes back through int16_t, and the value is widened to int before abs, so that even
  // -32768 has a magnitude that fits.
  const auto at = [&wav](std::size_t i) {
    return std::abs(static_cast<int>(static_cast<std::int16_t>(littleEndian(wav, 44 + 2 * i, 2))));
  };
  int before = 0, last = 0;
  // At 48 samples a millisecond this covers the time from 15 ms to 5 ms before the end, and the
  // next loop the last 1 ms. Peaks are compared because a wave passes through zero, and a single
  // sample could be small in the middle of a loud tone.
  for (std::size_t i = samples - 720; i < samples - 240; ++i) before = std::max(before, at(i));
  for (std::size_t i = samples - 48; i < samples; ++i) last = std::max(last, at(i));
  EXPECT_GT(before, 1000) << "the tone sounds until its last 5 ms";
  EXPECT_LT(last, before / 10) << "its last millisecond is next to nothing";
  EXPECT_EQ(at(samples - 1), 0) << "the last sample is silence";
}

TEST_F(Run, AnOutputThatCannotBeWrittenFailsTheRun) {
  const fixtures::Captured run =
      runCaptured({"--headless", "--data", data_, "--state", data_ + "/no/dir/s.json"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.errors.find("no/dir/s.json"), std::string::npos) << run.errors;
}

// Whatever ends a run, each line on standard error begins with the program's name, once.
TEST_F(Run, EveryMessageBeginsWithTheProgramsNameOnce) {
  fixtures::TempDir empty("empty");
  struct Case {
    const char* rule;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {"a bad command line", {"--scale", "x"}},
      {"--data that is no directory", {"--headless", "--data", data_ + "/nowhere"}},
      {"no data files", {"--headless", "--data", empty.path()}},
      {"a key script that cannot be read", {"--headless", "--data", data_, "--keys", empty.file("none")}},
      {"the key script ran out", {"--headless", "--data", data_}},
      {"an output that cannot be written", {"--headless", "--data", data_, "--shot", empty.file("no/x.png")}},
      {"a picture that is not there", {"picture", empty.file("none.gif"), empty.file("x.png")}},
  };
  for (const Case& c : cases) {
    const fixtures::Captured run = runCaptured(c.args);
    // With no output the loop over the lines would run zero times and the case would pass without
    // having checked anything.
    ASSERT_FALSE(run.errors.empty()) << c.rule;
    std::istringstream lines(run.errors);
    for (std::string line; std::getline(lines, line);) {
      EXPECT_EQ(line.rfind("chidon: ", 0), 0u) << c.rule << ": " << line;
      // The search starts at 1 to step over the prefix just checked, and finds a name put in front
      // a second time, as when a message is wrapped twice on its way out.
      EXPECT_EQ(line.find("chidon: ", 1), std::string::npos) << c.rule << ": " << line;
    }
  }
}

class Picture : public testing::Test {
 protected:
  fixtures::TempDir dir_{"picture"};
  // Three by two pixels, to be drawn at 10, 20. The second row is the first one reversed, so a
  // flip either way changes the result, and no pixel is 0, so the picture stands out from the
  // empty screen.
  fixtures::Picture small_{
      3, 2, 10, 20, {1, 2, 3, 3, 2, 1}, {{0, 0, 0}, {255, 0, 0}, {128, 64, 4}, {0, 0, 255}}, 0};
};

TEST_F(Picture, IsDrawnAtItsPlaceWithItsColoursInTheDac) {
  fixtures::writeGif(dir_.file("p.gif"), small_);
  const fixtures::Captured run = runCaptured({"picture", dir_.file("p.gif"), dir_.file("p.png")});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const runtime::Result<fixtures::PngFile> png = fixtures::readPng(dir_.file("p.png"));
  ASSERT_TRUE(png) << png.error();
  EXPECT_EQ(png->colourType, 3);
  ASSERT_EQ(png->width, 320);
  ASSERT_EQ(png->height, 200);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) EXPECT_EQ(png->at(10 + x, 20 + y), small_.at(x, y)) << x << "," << y;
  }
  // The pixel just left of the picture: nothing may be drawn outside its own rectangle.
  EXPECT_EQ(png->at(9, 20), 0);
  ASSERT_GE(png->palette.size(), 4U);
  // Components go to the DAC as 8-bit values divided by 4, and come back scaled as 63 -> 255.
  const std::array<std::uint8_t, 3> red{255, 0, 0};
  // The arguments are the components 128, 64 and 4 divided by 4.
  const std::array<std::uint8_t, 3> mixed{runtime::dacTo8Bit(32), runtime::dacTo8Bit(16),
                                          runtime::dacTo8Bit(1)};
  EXPECT_EQ(png->palette[1], red);
  EXPECT_EQ(png->palette[2], mixed);
  // Written out as numbers because the line above relies on dacTo8Bit itself and would follow it
  // into any change. 32 * 255 / 63 is 129.5 and gives 130, 16 gives 65 and 1 gives 4, so 128 and
  // 64 do not come back exactly.
  EXPECT_EQ(mixed, (std::array<std::uint8_t, 3>{130, 65, 4}));
}

TEST_F(Picture, ARefusedOrMissingPictureOrAnUnwritableOutputIsExitCodeOne) {
  // A value other than 0 here makes the loader refuse a picture that is otherwise the same as the
  // good one.
  small_.aspect = 1;
  fixtures::writeGif(dir_.file("aspect.gif"), small_);
  struct Case {
    const char* rule;
    std::string file, out, mentions;
  };
  for (const Case& c :
       {Case{"refused by the loader", dir_.file("aspect.gif"), dir_.file("a.png"), "aspect.gif"},
        Case{"missing", dir_.file("none.gif"), dir_.file("n.png"), "none.gif"}}) {
    const fixtures::Captured run = runCaptured({"picture", c.file, c.out});
    EXPECT_EQ(run.exitCode, 1) << c.rule;
    EXPECT_NE(run.errors.find(c.mentions), std::string::npos) << c.rule << ": " << run.errors;
    EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << c.rule << ": " << run.errors;
  }
  // Back to a picture that loads, so that the output path is the only thing left that can fail.
  small_.aspect = 0;
  fixtures::writeGif(dir_.file("good.gif"), small_);
  const fixtures::Captured unwritable =
      runCaptured({"picture", dir_.file("good.gif"), dir_.file("no/dir/x.png")});
  EXPECT_EQ(unwritable.exitCode, 1);
  EXPECT_NE(unwritable.errors.find("no/dir/x.png"), std::string::npos) << unwritable.errors;
}

TEST_F(Picture, NamesTheFileAsTheUserGaveIt) {
  // The game adds ".gif" to its own picture names; the command opens exactly the file it is given.
  fixtures::writeGif(dir_.file("p.gif"), small_);
  std::filesystem::create_directory(dir_.file("folder"));
  struct Case {
    const char* rule;
    std::string file;
    int exitCode;
    std::string error;  // the whole of standard error
  };
  // The errors are compared whole, so the name must appear just as given and a successful run must
  // say nothing. /dev/zero never comes to an end, so it has to be refused by its kind, before any
  // attempt to read it through.
  const Case cases[] = {
      {"a directory is named as given, not with .gif added", dir_.file("folder"), 1,
       "chidon: " + dir_.file("folder") + ": is a directory, not a file\n"},
      {"a stem is not taken for the GIF beside it", dir_.file("p"), 1,
       "chidon: " + dir_.file("p") + ": cannot be opened (no such file or directory)\n"},
      {"a device is refused unread", "/dev/zero", 1,
       "chidon: /dev/zero: is not a regular file (a device, a pipe or a socket)\n"},
      {"the file itself is drawn", dir_.file("p.gif"), 0, ""},
  };
  for (const Case& c : cases) {
    const fixtures::Captured run = runCaptured({"picture", c.file, dir_.file("out.png")});
    EXPECT_EQ(run.exitCode, c.exitCode) << c.rule;
    EXPECT_EQ(run.errors, c.error) << c.rule;
  }
}

}  // namespace

}  // namespace chidon
