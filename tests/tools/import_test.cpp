// chidon-data import and print as a teacher runs them: a spreadsheet becomes a set file, a sheet with
// a problem writes nothing and says the row, and an output is never the input nor named for something
// else.

#include <gtest/gtest.h>

#include <filesystem>

#include "fixtures/data_set.h"
#include "fixtures/tool_files.h"

namespace chidon {

namespace {

namespace fs = std::filesystem;

constexpr const char* kSheet =
    "נושא,שאלה,תשובה נכונה,תשובה שגויה 1,תשובה שגויה 2,תשובה שגויה 3\r\n"
    "בעלי חיים,כמה רגליים יש לעכביש?,שמונה,שש,עשר,ארבע\r\n";

struct CommandCase {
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
  const CommandCase cases[] = {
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
      {"import {dir}/none.csv {dir}/quiz.chidon", 1, "chidon-data: {dir}/none.csv: cannot be read", false,
       "a sheet that is not there"},
      {"print {sheet} {dir}/quiz.chidon", 2, "chidon-data: the output {dir}/quiz.chidon is to end in .html",
       false, "a page is named for what it is"},
      {"import --partial {sheet} {dir}/quiz.chidon", 2, "chidon-data: unknown option --partial for import",
       false, "import takes no option"},
  };
  for (const CommandCase& c : cases) {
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

}  // namespace

}  // namespace chidon
