// The README's worked example holds: its set checks clean, the problem it shows is the one check
// says, the set and its spreadsheet play headless, the sheet imports into the same questions with
// their answers in the same places, the set prints, and the table of limits is the code's.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "chidon-data/print.h"
#include "fixtures/child_process.h"
#include "fixtures/data_set.h"
#include "fixtures/headless_run.h"
#include "fixtures/tool_files.h"
#include "game/round_loop.h"
#include "sets/csv_import.h"
#include "sets/question_set.h"
#include "sets/source_conversion.h"
#include "sets/topic_files.h"

namespace chidon {

namespace {

namespace fs = std::filesystem;

// The path is fixed when the tests are compiled, so the README is found whatever directory they
// run in.
std::string readme() {
  return fixtures::readFile(fs::path(CHIDON_SOURCE_DIR) / "README.md");
}

// The first code block after the text `after`.
std::string blockAfter(const std::string& text, const std::string& after) {
  const std::size_t at = text.find(after);
  // EXPECT rather than ASSERT, which gtest allows only in functions that return void.
  EXPECT_NE(at, std::string::npos) << after;
  // The opening fence must be bare, with no language name behind it; the 4 steps over its three
  // backticks and line break. The block returned keeps its own last line break.
  const std::size_t start = text.find("```\n", at) + 4;
  return text.substr(start, text.find("```\n", start) - start);
}

// The README's table of the sheet as a spreadsheet saves it: a row a line, every cell in quotes.
std::string sheetOf(const std::string& text) {
  const std::size_t at = text.find("| נושא | שאלה |");
  std::string csv;
  // The table ends at the first line that does not begin with a bar. Without the heading row `at`
  // is npos, the loop does not run and the sheet is empty.
  for (std::size_t line = at; line < text.size() && text[line] == '|';) {
    const std::size_t end = text.find('\n', line);
    const std::string row = text.substr(line, end - line);
    // Moved on before the separator row is skipped, or `continue` would meet the same row again.
    line = end + 1;
    if (row.starts_with("|---")) continue;
    std::string cells;
    // Starts behind the row's first bar; after the closing bar `from` equals the row's size and
    // the loop ends.
    for (std::size_t from = 1; from < row.size();) {
      const std::size_t bar = row.find('|', from);
      std::string cell = row.substr(from, bar - from);
      cell = cell.substr(cell.find_first_not_of(' ') == std::string::npos ? cell.size()
                                                                          : cell.find_first_not_of(' '));
      // In a blank cell nothing is found, and npos + 1 is 0, so the cell is simply emptied.
      cell.erase(cell.find_last_not_of(' ') + 1);
      std::string quoted;
      // CSV writes a double quote inside a quoted cell as two.
      for (const char c : cell) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
      // `cells` is empty only before the first cell, since even an empty cell adds its two quotes:
      // a, nothing and b become "a","","b".
      cells += (cells.empty() ? "\"" : ",\"") + quoted + "\"";
      from = bar + 1;
    }
    csv += cells + "\r\n";
  }
  return csv;
}

// Lists topics, places and answers with their marks in order, so two sets give the same text only
// if each answer also stands in the same place.
std::string questionsOf(const sets::QuestionSet& set) {
  std::string out;
  for (const sets::SetTopic& topic : set.topics) {
    out += (topic.map ? "[map] " : "[topic] ") + topic.name + "\n";
    for (const sets::SourceQuestion& question : topic.questions) {
      out += "? " + question.text + "\n";
      if (question.place)
        out += "@ " + std::to_string(question.place->latitude) + ", " +
               std::to_string(question.place->longitude) + "\n";
      for (std::size_t k = 0; k < 4; ++k)
        out += std::string(1, question.marks[k]) + " " + question.answers[k] + "\n";
    }
  }
  return out;
}

TEST(ReadmeExample, TheSetChecksCleanAndItsProblemIsTheOneShown) {
  const fixtures::TempDir work("readme");
  const std::string set = blockAfter(readme(), "Save this as `animals.chidon`");
  fixtures::writeFile(work.file("animals.chidon"), set);
  const fixtures::ToolRun checked = fixtures::runTool("chidon-data", "check " + work.file("animals.chidon"));
  EXPECT_EQ(checked.exitCode, 0);
  // No output at all, so a warning would fail this as well as a problem.
  EXPECT_EQ(checked.output, "");

  // The spider's first wrong answer made a long one, as the README tells.
  std::string broken = set;
  // The line breaks on both sides make this match the whole answer line, not the start of a longer
  // answer.
  const std::string wrong = "\n- שש\n";
  // Replacing at npos would throw, so a README without this answer stops here.
  ASSERT_NE(broken.find(wrong), std::string::npos);
  broken.replace(broken.find(wrong), wrong.size(), "\n- שש רגליים ועוד שתיים בקדמת הגוף\n");
  fixtures::writeFile(work.file("animals.chidon"), broken);
  const fixtures::ToolRun said = fixtures::runTool("chidon-data", "check " + work.file("animals.chidon"));
  EXPECT_EQ(said.exitCode, 1);
  // The text looked for spans a line break of the README, so wrapping that paragraph anew means
  // changing it here.
  std::string shown = blockAfter(readme(), "Had the\nspider's first wrong answer been a long one:");
  // The README shows the bare file name, while the tool names the file by the path it was given.
  shown.replace(shown.find("animals.chidon"), std::string("animals.chidon").size(),
                work.file("animals.chidon"));
  // Only the first line of the output is compared, with its line break, which the README's block
  // has too.
  EXPECT_EQ(said.output.substr(0, said.output.find('\n') + 1), shown);
}

// The README's headless line, word for word, in a directory of the teacher's own: the set plays, and
// the sheet plays as it stands (`chidon animals.csv`) in its place.
TEST(ReadmeExample, TheSetPlaysHeadlessAsTheReadmeRunsIt) {
  const std::string commands = blockAfter(readme(), "Check it, then play it in the window, or headless:");
  const std::size_t at = commands.find("chidon --headless");
  ASSERT_NE(at, std::string::npos) << commands;
  ASSERT_NE(blockAfter(readme(), "then play it as it stands").find("chidon animals.csv\n"),
            std::string::npos);
  const struct {
    const char* rule;
    std::string name;
    std::string text;
  } cases[] = {
      {"the set", "animals.chidon", blockAfter(readme(), "Save this as `animals.chidon`")},
      {"the spreadsheet", "animals.csv", sheetOf(readme())},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    const fixtures::TempDir work("readme-play");
    fixtures::writeFile(work.file(c.name), c.text);
    // One stake of 10 and one answer, enough for the score to move.
    fixtures::writeFile(work.file("game.keys"), "n abc<enter> xyz<enter> 10<enter> 1 +2 1\n");
    std::vector<std::string> args = {fixtures::chidonExecutable()};
    std::istringstream words(commands.substr(at, commands.find('\n', at) - at));
    // The README's own words become the arguments, split at blanks, so its line cannot use quoted
    // arguments. Only the set's name is swapped: in the second case "animals.chidon" becomes
    // "animals.csv".
    for (std::string word; words >> word;) args.push_back(word == "animals.chidon" ? c.name : word);
    // The executable's path is already at the front, so the README's program name behind it has to
    // go.
    args.erase(args.begin() + 1);  // "chidon" itself
    fixtures::ChildOptions inWork;
    // The README's line uses bare file names, so the child has to run where the set and the keys
    // were written; its end.json is then found there too.
    inWork.workingDirectory = work.path();
    const fixtures::ChildRun run = fixtures::runChild(args, inWork);
    EXPECT_EQ(run.exitCode, 3) << run.errors;
    const runtime::Result<fixtures::JsonObject> state =
        fixtures::parseFlatJson(fixtures::readFile(work.file("end.json")));
    ASSERT_TRUE(state) << state.error();
    EXPECT_EQ(state->at("ending").text, "script-ended");
    // Both players start with 150, so a sum still at 300 would mean that the stake was never
    // settled.
    EXPECT_NE(state->at("rightScore").number + state->at("leftScore").number, 300)
        << "the stake of 10 was won or lost";
  }
}

// Each row of the README's limits says the number the set reader checks against.
TEST(ReadmeExample, TheLimitsAreTheOnesTheSetIsCheckedBy) {
  const std::string text = readme();
  const std::size_t from = text.find("#### Limits");
  ASSERT_NE(from, std::string::npos);
  // The section runs to the next heading of three hashes; the blank in the pattern keeps a heading
  // of four from ending it.
  const std::string limits = text.substr(from, text.find("\n### ", from) - from);
  // Text and map topics have different limits, so one of each supplies the two columns of the
  // table.
  const sets::TopicFile question = sets::topicFileOf("q", 1, RoundKind::Text);
  const sets::TopicFile map = sets::topicFileOf("m", 1, RoundKind::Map);
  const auto n = [](int value) { return std::to_string(value); };
  // The rows are put together from the code's own values, so changing a limit fails here until the
  // README says the new number. Wording and spacing must match exactly; a row that breaks off
  // after its number leaves the rest of the cell free.
  for (const std::string& row : {
           "| a question | " + n(question.questionColumns) + " characters | " + n(map.questionColumns) +
               " characters |",
           "| an answer | " + n(question.answerColumns) + " characters | " + n(map.answerColumns) +
               " characters |",
           "| a topic's name | " + n(kMenuNameFits) + " characters,",
           "| topics | " + n(sets::kFewestTopics) + " to " + n(sets::kMostTopics) + ",",
           "| instructions | " + n(sets::readableInstructionRows()) + " lines (",
           "each of at most " + n(sets::kInstructionSourceColumns) + " characters |",
           "| seconds | " + n(sets::kFewestSeconds) + " to " + n(sets::kMostSeconds) + " |",
       })
    EXPECT_NE(limits.find(row), std::string::npos) << row << " in\n" << limits;
}

TEST(ReadmeExample, TheSpreadsheetImportsIntoTheSameQuestions) {
  const sets::CsvImport imported = sets::importCsv(sheetOf(readme()));
  ASSERT_TRUE(imported.problems.empty()) << sets::csvEnglishLine("sheet", imported.problems.front());
  // The heading row must be recognised as column names, not read as a question.
  EXPECT_TRUE(imported.columnNames);
  // Both sides go through the same reader, so what is compared is the questions and not the layout
  // of the two files.
  EXPECT_EQ(questionsOf(sets::readQuestionSet(imported.set)),
            questionsOf(sets::readQuestionSet(blockAfter(readme(), "Save this as `animals.chidon`"))));
}

TEST(ReadmeExample, TheSetPrints) {
  const fixtures::TempDir work("readme-print");
  fixtures::writeFile(work.file("animals.chidon"), blockAfter(readme(), "Save this as `animals.chidon`"));
  const data::PrintResult printed = data::printSet(work.file("animals.chidon"), work.file("animals.html"));
  ASSERT_TRUE(printed.problems.empty()) << printed.problems.front();
  const std::string page = fixtures::readFile(work.file("animals.html"));
  // The last text stops inside the opening of the mark, so it requires the right answer's class
  // and a mark behind it but leaves the mark's wording open.
  for (const char* text : {"<h2>1. בעלי חיים</h2>", "<h2>2. טבע בארץ</h2>", "כמה רגליים יש לעכביש?",
                           "<li class=\"right\">עמק החולה <span class=\"mark\">"})
    EXPECT_NE(page.find(text), std::string::npos) << text;
}

}  // namespace

}  // namespace chidon
