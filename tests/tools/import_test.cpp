// chidon-data import and print as a teacher runs them: a spreadsheet becomes a set file, a sheet with
// a problem writes nothing and says the row, and an output is never the input nor named for something
// else.

#include <gtest/gtest.h>

#include <filesystem>

#include "fixtures/child_process.h"
#include "fixtures/data_set.h"
#include "fixtures/headless_run.h"
#include "fixtures/tool_files.h"

namespace chidon {

namespace {

namespace fs = std::filesystem;

constexpr const char* kSheet =
    "נושא,שאלה,תשובה נכונה,תשובה שגויה 1,תשובה שגויה 2,תשובה שגויה 3\r\n"
    "בעלי חיים,כמה רגליים יש לעכביש?,שמונה,שש,עשר,ארבע\r\n";

struct ImportCommandCase {
  std::string arguments;  // {sheet} for the sheet, {dir} for the work directory
  int exitCode;
  std::string said;  // what the output holds, with {sheet} and {dir} as above
  bool written;      // {dir}/quiz.chidon exists afterwards
  const char* rule;
};

std::string placed(std::string text, const std::string& sheet, const std::string& out) {
  for (const auto& [name, path] : {std::pair{"{dir}", out}, std::pair{"{sheet}", sheet}}) {
    for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + path.size()))
      text.replace(at, std::string_view(name).size(), path);
  }
  return text;
}

TEST(Import, TheCommandWritesTheSetOrSaysWhyNot) {
  const ImportCommandCase cases[] = {
      {"import {sheet} {dir}/quiz.chidon", 0,
       "chidon-data: note: {sheet}: read as UTF-8, cells separated by \",\", with a first row of column "
       "names; "
       "{dir}/quiz.chidon holds 1 question\n",
       true, "a sheet becomes a set, and what was found is said"},
      {"import {sheet} {dir}/quiz.txt", 2, "chidon-data: the output {dir}/quiz.txt is to end in .chidon",
       false, "the set is named for what it is"},
      {"import {sheet} {sheet}", 2, "chidon-data: the output {sheet} is to end in .chidon", false,
       "never over the sheet"},
      {"import {sheet}", 2, "chidon-data: import takes FILE.csv and OUT.chidon", false, "two arguments"},
      {"import {dir}/none.csv {dir}/quiz.chidon", 1,
       "chidon-data: {dir}/none.csv: cannot be opened (no such file or directory)", false,
       "a sheet that is not there"},
      {"print {sheet} {dir}/quiz.chidon", 2, "chidon-data: the output {dir}/quiz.chidon is to end in .html",
       false, "a page is named for what it is"},
      {"import --partial {sheet} {dir}/quiz.chidon", 2, "chidon-data: unknown option --partial for import",
       false, "import takes no option"},
  };
  for (const ImportCommandCase& c : cases) {
    SCOPED_TRACE(c.rule);
    const fixtures::TempDir work("import");
    const std::string sheet = work.file("animals.csv");
    fixtures::writeFile(sheet, kSheet);
    const fixtures::ToolRun run = fixtures::runTool("chidon-data", placed(c.arguments, sheet, work.path()));
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_NE(run.output.find(placed(c.said, sheet, work.path())), std::string::npos) << run.output;
    EXPECT_EQ(fs::exists(work.file("quiz.chidon")), c.written);
    EXPECT_EQ(fixtures::readFile(sheet), kSheet) << "the sheet is left as it was";
  }
}

// A set's name that is a link to the sheet itself is the sheet: refused, and the sheet stays.
TEST(Import, AnOutputThatIsTheSheetUnderAnotherNameIsRefused) {
  const fixtures::TempDir work("import-link");
  const std::string sheet = work.file("animals.csv");
  fixtures::writeFile(sheet, kSheet);
  fs::create_symlink(sheet, work.file("quiz.chidon"));
  const fixtures::ToolRun run =
      fixtures::runTool("chidon-data", "import " + sheet + " " + work.file("quiz.chidon"));
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.output.find("the output " + work.file("quiz.chidon") + " is the input"), std::string::npos)
      << run.output;
  EXPECT_EQ(fixtures::readFile(sheet), kSheet);
}

TEST(Import, ASheetWithAProblemWritesNothingAndSaysItsRow) {
  const fixtures::TempDir work("import-bad");
  const std::string sheet = work.file("animals.csv");
  fixtures::writeFile(sheet, std::string(kSheet) + "בעלי חיים,מי נקרא מלך החיות?,,הנמר,הזאב,הדוב\r\n");
  const fixtures::ToolRun run =
      fixtures::runTool("chidon-data", "import " + sheet + " " + work.file("quiz.chidon"));
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.output, "chidon-data: " + sheet + ": row 3: column C (right answer) is empty\n");
  EXPECT_FALSE(fs::exists(work.file("quiz.chidon")));
}

// A sheet of two topics, one a map topic, imported as a teacher does and played headless: the right
// answer of each topic's first question is on key 1 by the placing rule, so both players win twice their
// stake.
TEST(Import, AnImportedSheetPlaysAsASet) {
  const fixtures::TempDir work("import-play");
  fixtures::writeFile(work.file("quiz.csv"),
                      "נושא,שאלה,תשובה נכונה,תשובה שגויה 1,תשובה שגויה 2,תשובה שגויה 3,קו רוחב,קו אורך\r\n"
                      "בעלי חיים,כמה רגליים יש לעכביש?,שמונה,שש,עשר,ארבע,,\r\n"
                      "ערים,איזו עיר מסומנת?,ירושלים,חיפה,אילת,צפת,31.778,35.235\r\n");
  const fixtures::ToolRun imported =
      fixtures::runTool("chidon-data", "import " + work.file("quiz.csv") + " " + work.file("quiz.chidon"));
  ASSERT_EQ(imported.exitCode, 0) << imported.output;
  // Names, a stake of 10 on the animals, answer 1; the other player 20 on the map, answer 1. The set's
  // pictures are those of the data the game finds: here the build's, from the directory it runs in.
  fixtures::writeFile(work.file("game.keys"),
                      "n abc<enter> xyz<enter> 10<enter> 1 +2 1 +4 20<enter> 2 +2 1\n");
  fixtures::ChildOptions inData;
  inData.workingDirectory = fixtures::builtDataDir().string();
  const fixtures::ChildRun run = fixtures::runChild(
      {fixtures::chidonExecutable(), "--headless", "--seed", "1", "--keys", work.file("game.keys"), "--state",
       work.file("state.json"), work.file("quiz.chidon")},
      inData);
  ASSERT_TRUE(run.exited) << run.errors;
  EXPECT_EQ(run.exitCode, 3) << run.errors;
  const runtime::Result<fixtures::JsonObject> state =
      fixtures::parseFlatJson(fixtures::readFile(work.file("state.json")));
  ASSERT_TRUE(state) << state.error();
  EXPECT_EQ(state->at("rightScore").number + state->at("leftScore").number, 150 + 2 * 10 + 150 + 2 * 20)
      << "both answers were right";
  EXPECT_EQ(state->at("mapCached").number, 1) << "the second topic played on the map";
}

}  // namespace

}  // namespace chidon
