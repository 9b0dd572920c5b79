// Runs of a question set: a set with a problem never starts a game (its problems on standard error, and
// in the window in Hebrew a screen at a time), one with warnings plays, the ways a set is named on the
// command line, and what a recording says of its set and settings.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "fixtures/data_set.h"
#include "fixtures/headless_run.h"
#include "fixtures/tool_files.h"
#include "platform/headless/headless_backend.h"
#include "runtime/machine.h"
#include "script/key_script.h"
#include "sets/set_for_run.h"

namespace chidon {

namespace {

const std::string kQuestion = "? מי נובח?\n* כלב\n- חתול\n- פרה\n- סוס\n\n";
// Starts a game and leaves it unfinished: a run on these keys alone ends with exit code 3, because
// the script runs out. With " +3 <esc> x" after them the game is left properly and the exit code
// is 0.
const std::string kStart = "n ab<enter> cd<enter> +8 5<enter> 1 +1 1";

// Keeps the sets a test writes apart from the game's data, in two temporary directories. gtest
// builds a new fixture for each test, so no test sees another's files.
class SetRun : public testing::Test {
 protected:
  // The set's text in a file of the test's.
  std::string setFile(const std::string& text, const std::string& name = "quiz.chidon") const {
    std::string path = dir_.file(name);
    fixtures::writeFile(path, text);
    return path;
  }
  // A headless run of keys on the set, over the fixtures' data for its pictures.
  fixtures::HeadlessRun play(const std::string& set, const std::string& keys,
                             std::vector<std::string> extraArgs = {}) const {
    fixtures::RunOptions options;
    options.extraArgs = {set};
    options.extraArgs.insert(options.extraArgs.end(), extraArgs.begin(), extraArgs.end());
    return fixtures::runHeadless(data_, keys, options);
  }

  fixtures::TempDir dir_{"set-run"};
  fixtures::TempDir dataDir_{"data"};
  // Must stay below dataDir_: members are set up in the order they are declared, and this one
  // writes into that directory.
  std::string data_ = fixtures::writeDataSet(dataDir_.path());
};

TEST_F(SetRun, ASetWithAProblemNeverStartsAGame) {
  const std::string set = setFile(
      "[topic] חיות\n? מי נובח?\n* כלב\n- כלב\n- פרה\n- סוס\n\n? מי?\n* א\n\n[settings]\nseconds = 0\n");
  const fixtures::HeadlessRun run = play(set, kStart);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.state.empty()) << "no game, no state";
  EXPECT_EQ(run.errors,
            "chidon: " + set +
                ":4: question 1: answers 1 and 2 are the same; each answer differs from the others\n"
                "chidon: " +
                set +
                ":8: question 2: has 1 answer; a question has four\n"
                "chidon: " +
                set + ":12: seconds is a whole number from 1 to 60, not \"0\"\n");
}

TEST_F(SetRun, ASetWithWarningsAloneIsPlayed) {
  const std::string set = setFile("[topic] חיות\n? מי אוכל לחמ?\n* כלב\n- חתול\n- פרה\n- סוס\n");
  const fixtures::HeadlessRun run = play(set, kStart);
  EXPECT_EQ(run.exitCode, 3) << run.errors;
  EXPECT_EQ(run.number("rightScore") + run.number("leftScore"), 310);
  // The word ends in the ordinary מ where Hebrew writes the final form ם. That is worth a warning
  // at its line, but the game is played all the same.
  EXPECT_NE(run.errors.find("chidon: warning: " + set + ":2: question 1: the word לחמ ends in מ"),
            std::string::npos)
      << run.errors;
}

TEST_F(SetRun, TheWaysASetIsNamedOnTheCommandLine) {
  const std::string set = setFile("[topic] חיות\n" + kQuestion);
  const std::string other = setFile("[topic] צבעים\n" + kQuestion, "other.chidon");
  const std::string sheet = setFile("חיות,מי נובח?,כלב,חתול,פרה,סוס\n", "quiz.csv");
  // Columns A to F are the topic, the question, the right answer and three wrong ones. Row 1 has
  // כלב in both C and D; row 2 ends in a comma, which leaves F empty.
  const std::string badSheet =
      setFile("חיות,מי נובח?,כלב,כלב,פרה,סוס\nחיות,מי גועה?,פרה,כלב,סוס,\n", "bad.CSV");
  const std::string keys = dir_.file("keys.txt");
  fixtures::writeFile(keys, kStart);
  const auto headless = [&](std::vector<std::string> args) {
    args.insert(args.begin(), {"--headless", "--keys", keys, "--seed", "1"});
    return fixtures::runCaptured(args);
  };
  // An empty said stands for a set that plays. The exit codes tell the cases apart: 3 for a game
  // whose keys ran out, 1 for a set that was read and has problems, 2 for a refused command line
  // or a set that cannot be opened.
  const struct {
    const char* rule;
    std::vector<std::string> args;
    int exitCode;
    std::string said;
  } cases[] = {
      {"the set over a data directory", {"--data", data_, set}, 3, ""},
      {"the set before the data directory", {set, "--data", data_}, 3, ""},
      {"the name in capitals",
       {"--data", data_, setFile("[topic] חיות\n" + kQuestion, "QUIZ.CHIDON")},
       3,
       ""},
      // A set with a problem shows that it is read as one before any data is looked for.
      {"--data names the set",
       {"--data", setFile("[topic] חיות\n", "empty.chidon")},
       1,
       "empty.chidon:1: the topic \"חיות\" has no question"},
      {"a set alone",
       {setFile("[topic] חיות\n", "empty.chidon")},
       1,
       "empty.chidon:1: the topic \"חיות\" has no question"},
      {"a spreadsheet over a data directory", {sheet, "--data", data_}, 3, ""},
      {"a spreadsheet with problems, each at its row",
       {badSheet},
       1,
       "bad.CSV: row 1: columns C and D hold the same answer; each answer differs from the others\nchidon: " +
           badSheet + ": row 2: column F (wrong answer 3) is empty\n"},
      {"--data names the spreadsheet", {"--data", badSheet}, 1, "bad.CSV: row 1: "},
      {"a set and a spreadsheet", {set, sheet}, 2, "two question sets"},
      {"two sets", {set, other}, 2, "two question sets"},
      {"--data names another set", {"--data", other, set}, 2, "two question sets"},
      {"a set that is not there",
       {dir_.file("none.chidon")},
       2,
       "none.chidon: cannot be opened (no such file or directory)"},
      {"another argument",
       {dir_.file("quiz.txt")},
       2,
       "a question set's name ends in .chidon, a spreadsheet's in .csv"},
  };
  for (const auto& c : cases) {
    const fixtures::Captured run = headless(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.rule << ": " << run.errors;
    if (c.said.empty()) {
      // The message shows that exit code 3 came from a game that used up its keys.
      EXPECT_NE(run.errors.find("the key script ended"), std::string::npos) << c.rule << ": " << run.errors;
    } else {
      EXPECT_NE(run.errors.find(c.said), std::string::npos) << c.rule << ": " << run.errors;
    }
  }
}

// A row of the text screen as it stands, its cells' bytes.
std::string screenRow(int row) {
  std::string text;
  // Rows and columns count from 1, the cells from 0, row after row: row 3, column 79 is cell 2 *
  // 80 + 78 = 238.
  for (int column = 1; column <= runtime::kTextColumns; ++column)
    text += static_cast<char>(
        runtime::machine().video.text[static_cast<std::size_t>((row - 1) * 80 + column - 1)].character);
  return text;
}

// Whether the row shows text set against the right edge, ending at the last column but one.
bool standsAtTheRight(int row, const std::string& text) {
  // The padding and the text fill 79 columns and the last stays blank: 20 bytes of text get 59
  // spaces before them. The text must not be longer than 79 bytes, or the unsigned subtraction
  // wraps round.
  return screenRow(row) == std::string(static_cast<std::size_t>(80 - 1) - text.size(), ' ') + text + " ";
}

TEST_F(SetRun, TheWindowShowsTheProblemsInHebrewAScreenAtATime) {
  // Thirty questions of three answers: thirty problems, more than a screen holds.
  std::string text = "[topic] חיות\n";
  for (int n = 0; n < 30; ++n) text += "? מי?\n* א\n- ב\n- ג\n\n";
  const std::string set = setFile(text);
  // The set is opened here too, so that the title, the problems and the bottom lines expected on
  // the screen come from the report itself.
  const runtime::Result<sets::SetForRun> opened = sets::openSetForRun(set);
  ASSERT_TRUE(opened);
  ASSERT_EQ(opened->report.problems.size(), 30u);

  for (const bool read : {false, true}) {
    // Stands in for the function that opens the real window: the run gets a headless backend fed
    // from a key script, and so needs no display.
    const auto window =
        [read](const platform::WindowOptions&) -> runtime::Result<std::unique_ptr<runtime::Backend>> {
      // The player reads the first screen only, or presses a key after each.
      auto keys = script::parseKeyScript(read ? "x x x" : "", "keys");
      return std::unique_ptr<runtime::Backend>(
          std::make_unique<platform::headless::HeadlessBackend>(std::move(keys->events)));
    };
    const fixtures::Captured run = fixtures::runCaptured({set}, window);
    EXPECT_EQ(run.exitCode, 1) << read;
    EXPECT_NE(run.errors.find(set + ":2: question 1: has 3 answers"), std::string::npos) << run.errors;
    // The machine outlives the run and keeps its last screen, which is what the checks below read;
    // the next pass draws over it.
    ASSERT_EQ(runtime::machine().video.mode, runtime::VideoMode::Text);
    EXPECT_TRUE(standsAtTheRight(1, opened->report.title)) << screenRow(1);
    const sets::SetReport& report = opened->report;
    if (!read) {
      EXPECT_TRUE(standsAtTheRight(3, report.problems.front().front())) << screenRow(3);
      EXPECT_TRUE(standsAtTheRight(25, report.more)) << screenRow(25);
      // Row 3, column 79: the last character of the problem's line, just before the blank margin.
      EXPECT_EQ(runtime::machine().video.text[2 * 80 + 78].colour, 15) << "a problem in white";
    } else {
      bool lastShown = false;
      // Where the last problem falls depends on how many rows the ones before it take, so rows 3
      // to 23 are searched.
      for (int row = 3; row <= 23; ++row)
        lastShown = lastShown || standsAtTheRight(row, report.problems.back().back());
      EXPECT_TRUE(lastShown) << "the last screen holds the last problem";
      EXPECT_TRUE(standsAtTheRight(25, report.last)) << screenRow(25);
    }
  }
}

TEST_F(SetRun, ARecordingSaysItsSettingsAndItsDataAndAReplayOnOtherDataSaysSo) {
  const std::string set = setFile("[settings]\nseconds = 15\nshow-answer = yes\n[topic] חיות\n" + kQuestion);
  const std::string recording = dir_.file("game.keys");
  const fixtures::HeadlessRun played = play(set, kStart + " +3 <esc> x", {"--record", recording});
  ASSERT_EQ(played.exitCode, 0) << played.errors;
  const std::string recorded = fixtures::readFile(recording);
  EXPECT_NE(recorded.find("\n<seed:1>\n<seconds:15> <show-answer>\n"), std::string::npos) << recorded;
  const std::size_t data = recorded.find("\n# data: ");
  ASSERT_NE(data, std::string::npos) << recorded;
  // data is the line end before the comment, so the line starts at data + 1 and stops before the
  // next line end.
  const std::string dataLine = recorded.substr(data + 1, recorded.find('\n', data + 1) - data - 1);
  // A space and quiz.chidon are 12 characters; the space shows that no directory stands before the
  // name.
  EXPECT_EQ(dataLine.substr(dataLine.size() - 12), " quiz.chidon") << "the set's name alone: " << dataLine;
  EXPECT_EQ(dataLine.find('/'), std::string::npos) << "no directory of the player's: " << dataLine;

  // Gives neither a seed nor seconds, so the replay must take both from the recording to reach the
  // same state as the first run.
  const auto replay = [&](const std::vector<std::string>& data) {
    std::vector<std::string> args{"--headless", "--keys", recording, "--state", dir_.file("again.json")};
    args.insert(args.end(), data.begin(), data.end());
    return fixtures::runCaptured(args);
  };
  const fixtures::Captured same = replay({"--data", data_, set});
  EXPECT_EQ(same.exitCode, 0) << same.errors;
  EXPECT_EQ(same.errors, "") << "the same data says nothing";
  EXPECT_EQ(fixtures::readFile(dir_.file("again.json")), fixtures::readFile(played.file("state.json")));

  // Without the set the data differs, which brings a notice only: the keys are still played and
  // the exit code stays 0.
  const fixtures::Captured other = replay({"--data", data_});
  EXPECT_EQ(other.exitCode, 0) << "it plays on: " << other.errors;
  EXPECT_NE(other.errors.find("was recorded on \"quiz.chidon\""), std::string::npos) << other.errors;
  EXPECT_NE(other.errors.find("it plays on"), std::string::npos) << other.errors;

  // The command line wins over the setting in the recording, and the run says so.
  const fixtures::Captured faster = replay({"--data", data_, set, "--seconds", "5"});
  EXPECT_NE(faster.errors.find("--seconds 5 replaces the key script's seconds 15"), std::string::npos)
      << faster.errors;
}

}  // namespace

}  // namespace chidon
