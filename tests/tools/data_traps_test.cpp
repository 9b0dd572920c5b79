// The traps a teacher meets when writing questions, each a row: a question of the bundled sources
// replaced by it, `build` and `check --sources` say it alike (and build writes no file for a problem),
// and a question set holding it says it the same through `check SET.chidon`.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "chidon-data/build.h"
#include "chidon-data/check.h"
#include "chidon-data/set_file.h"
#include "fixtures/data_set.h"
#include "fixtures/tool_files.h"
#include "sets/map_projection.h"

namespace chidon {

namespace {

namespace fs = std::filesystem;

// The outcome a row expects. Warning and Problem name the report list that must hold the row's
// words, and Nothing means that both lists must be empty.
enum class Said { Nothing, Warning, Problem };

// One row of the table. The rows are written as plain braced lists in this order, so a new member
// belongs at the end with a default, or each row would have to change.
struct TrapCase {
  bool map;           // a question of the map topic (sites.txt) rather than of the blessings
  std::string block;  // the question, in place of the topic's first
  Said said;
  std::string words;  // what a line of the report holds after its place ("question 1: ...")
  const char* rule;
  bool wholeTopic = false;  // the block is the topic's only question
  // Members are initialised in the order they are declared, so `said` already has its value here.
  // Only a row whose outcome differs in a set spells this out.
  Said inASet = said;       // a set's topic may hold any number of questions
};

// The source with its first question (the lines from its first "?" to the blank line after) replaced.
std::string withFirstQuestion(const std::string& source, const std::string& block) {
  // The search needs the newline before the "?", so the source must have at least one line above
  // its first question. The + 1 keeps that newline in the part copied in front of the block.
  const std::size_t start = source.find("\n? ") + 1;
  // `end` is the first of the two newlines, so the rest of the source brings its own line end and
  // blank line, and a block is passed without a trailing newline. Without a blank line after the
  // question, `substr(end)` would throw.
  const std::size_t end = source.find("\n\n", start);
  return source.substr(0, start) + block + source.substr(end);
}

// A question whose place stands under the map screen's box of answers: the map's right edge is below it.
std::string hiddenPlace() {
  // The place is worked out from a pixel through the map's own projection, so it follows the
  // projection if that changes.
  const sets::LatLon place = sets::pixelCentre({158, 80});
  char line[64];
  // The row's expected words quote this same text without its "@ ", so the report has to repeat
  // the numbers with the three decimals written here.
  std::snprintf(line, sizeof line, "@ %.3f, %.3f", place.latitude, place.longitude);
  return line;
}

// `place` is the whole line with its "@ ", so a row can pass either a typed place or the one from
// hiddenPlace().
std::string mapQuestion(const std::string& question, const std::string& place) {
  return "? " + question + "\n" + place + "\n* ירושלים\n- חיפה\n- אילת\n- צפת";
}

// The other three answers are fixed and differ from the default right one, so a row's only trap is
// the text it passes in.
std::string textQuestion(const std::string& question, const std::string& right = "א") {
  return "? " + question + "\n* " + right + "\n- ב\n- ג\n- ד";
}

// `count` counts repeats, not bytes. A Hebrew letter takes two bytes in UTF-8, so times("א", 35)
// is 70 bytes but 35 characters, and the row that accepts it shows that the limit is in
// characters.
std::string times(std::string_view text, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += text;
  return out;
}

// Where a report says the row: nothing said, or a line of the list for its kind that holds the words.
void expectSaid(const std::vector<std::string>& problems, const std::vector<std::string>& warnings, Said said,
                const std::string& words, const std::string& where) {
  // The words may stand anywhere in a line, so a row can leave out the file and line number in
  // front and any advice after them.
  const auto holds = [&](const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
      if (line.find(words) != std::string::npos) return true;
    }
    return false;
  };
  // Comparing the joined text with "" rather than testing for emptiness makes a failure print the
  // unexpected lines.
  if (said == Said::Nothing) {
    EXPECT_EQ(fixtures::joinedLines(problems) + fixtures::joinedLines(warnings), "") << where;
  } else {
    // Only the list of the expected kind is searched, so a problem reported as a mere warning
    // fails. The message prints both lists, which shows a line that landed in the wrong one.
    EXPECT_TRUE(holds(said == Said::Problem ? problems : warnings))
        << where << " says: " << words << "\nproblems:\n"
        << fixtures::joinedLines(problems) << "warnings:\n"
        << fixtures::joinedLines(warnings);
  }
  // A problem row has no matching test: warnings beside its problem are allowed.
  if (said == Said::Warning) {
    EXPECT_EQ(fixtures::joinedLines(problems), "") << where << ": a warning stops nothing";
  }
}

TEST(DataTraps, BuildCheckAndASetSayEachTrapAlike) {
  // Limits are tested at their edge: a question of 35 characters passes and one of 36 fails. In
  // the row with several bad characters the expected words name the ellipsis, which stands last in
  // the text, so a scan from the start that stopped at the first bad character would fail. The
  // first row's block is no question but only the three bytes of the mark.
  const TrapCase cases[] = {
      {false, "\xEF\xBB\xBF", Said::Nothing, "", "a byte order mark is accepted"},
      {false,
       "? איזו ברכה מברכים על תפוח?\n\n* בורא פרי העץ\n- בורא פרי האדמה\n- שהכל נהיה בדברו\n- בורא נפשות",
       Said::Problem, "question 1: a blank line inside a question", "a blank line inside a question"},
      {false, textQuestion("?ץראה תריב יהמ"), Said::Warning,
       "question 1: the word ץראה looks typed backwards",
       "Hebrew typed in visual order is a warning naming the word"},
      {false, textQuestion("מה אוכלים בפסח?", "לחמ"), Said::Warning,
       "question 1: the word לחמ ends in מ, which at the end of a word is written ם",
       "a plain letter at a word's end is a warning"},
      {false, textQuestion("מה אוכלים בפסח?", "מצותםן"), Said::Warning,
       "question 1: the word מצותםן has the final letter ם inside it; write מ",
       "a final letter inside a word is a warning"},
      {false, "? מה אוכלים בפסח?\n* מצה\n- חמץ\n- פיתה\n- חמץ", Said::Problem,
       "question 1: answers 2 and 4 are the same", "two equal answers"},
      {false, textQuestion(times("א", 35)), Said::Nothing, "", "a question of 35 characters fits"},
      {false, textQuestion(times("א", 36)), Said::Problem,
       "question 1: the question has 36 characters; at most 35 fit in its frame",
       "a question of 36 characters does not"},
      {false, textQuestion("מה?", times("ב", 29)), Said::Problem,
       "question 1: the answer has 29 characters; at most 28 fit in its frame", "an answer of 29 characters"},
      {true, mapQuestion(times("א", 21), "@ 31.778, 35.235"), Said::Problem,
       "question 1: the question has 21 characters; at most 20 fit in its frame",
       "a map question of 21 characters"},
      {true, "? איזו עיר?\n@ 31.778, 35.235\n* " + times("ב", 16) + "\n- חיפה\n- אילת\n- צפת", Said::Problem,
       "question 1: the answer has 16 characters; at most 15 fit in its frame",
       "a map answer of 16 characters"},
      {false, textQuestion("מהו “החג” של האביב?"), Said::Problem,
       "question 1: the question has typographic quotes from a word processor, which the game's font lacks; "
       "write \" or ' instead",
       "typographic quotes, named with their fix"},
      {false, textQuestion("פסח – חג האביב?"), Said::Problem,
       "question 1: the question has a long dash from a word processor, which the game's font lacks; write - "
       "instead",
       "a long dash, named with its fix"},
      {false, textQuestion("ומה אחר כך…"), Said::Problem,
       "question 1: the question has an ellipsis character, which the game's font lacks; write ... instead",
       "an ellipsis, named with its fix"},
      {false, textQuestion("\u200Fמה אוכלים בפסח?"), Said::Problem,
       "question 1: the question has invisible direction marks, pasted from the web or a word processor; "
       "delete them",
       "an invisible direction mark pasted from the web"},
      {false, textQuestion("מה אוכלים בערב־פסח?"), Said::Problem,
       "question 1: the question has the Hebrew hyphen maqaf, which the game's font lacks; write - "
       "instead",
       "the maqaf"},
      {false, textQuestion("מָה אוֹכְלִים בְּפֶסַח?"), Said::Warning,
       "question 1: vowel points and cantillation marks are removed from this line",
       "vowel points are removed with a warning"},
      {false, textQuestion("אחת “שתיים” – שלוש…"), Said::Problem, "question 1: the question has an ellipsis",
       "every bad character of a text in one pass"},
      {true, mapQuestion("איזו עיר מסומנת?", "@ 40.5, 35.2"), Said::Problem,
       "question 1: the place 40.5, 35.2 lies off the map, which shows latitudes 28.91 to 33.89 and "
       "longitudes 34.17 to 35.95",
       "a place off the map, with the map's range"},
      {true, mapQuestion("איזו עיר מסומנת?", "@ 35.235, 31.778"), Said::Problem,
       "question 1: the place 35.235, 31.778 lies off the map; the two numbers look swapped: the latitude "
       "comes first, \"@ 31.778, 35.235\"",
       "latitude and longitude swapped"},
      {true, mapQuestion("איזו עיר מסומנת?", hiddenPlace()), Said::Problem,
       "question 1: the mark of the place " + hiddenPlace().substr(2) +
           " would be hidden under the box of the answers of the map screen",
       "a place the box of the answers hides"},
      {false, textQuestion("מה אוכלים בפסח?"), Said::Problem,
       "holds 1 whole question; the game draws from the first 40 and would stop a game with an error when it "
       "draws one of 2 to 40",
       "fewer questions than the topic draws from", true, Said::Nothing},
  };
  for (const TrapCase& c : cases) {
    // Adds the row's rule to each failure below, including those raised inside expectSaid, which
    // does not know the row.
    SCOPED_TRACE(c.rule);
    // Made anew for each row, because a .trv left by an earlier row would upset the test below
    // that a refused topic has no file.
    const fixtures::TempDir work("traps");
    // The row overwrites a question file, so it works on a copy and the bundled sources stay as
    // they are.
    const fs::path src = fixtures::copyOfSources(work.path());
    const fs::path dir = fs::path(work.path()) / "data";
    const std::string stem = c.map ? "sites" : "brachot";
    const fs::path source = src / "questions" / (stem + ".txt");
    const bool bom = c.block.starts_with("\xEF\xBB\xBF");
    // The mark must be the first bytes of the file, so it goes in front of the untouched source. A
    // wholeTopic block becomes the entire file, and any other block takes the place of the first
    // question.
    fixtures::writeFile(source, bom            ? c.block + fixtures::readFile(source)
                                : c.wholeTopic ? c.block + "\n"
                                               : withFirstQuestion(fixtures::readFile(source), c.block));

    // The build comes first because the check below reads the directory it fills.
    const data::BuildResult built = data::buildDataDirectory(src, dir, {});
    expectSaid(built.problems, built.warnings, c.said, c.words, "build");
    // This holds in both directions: a row with a warning or nothing to say must still produce its
    // file.
    EXPECT_EQ(fs::exists(dir / (stem + ".trv")), c.said != Said::Problem)
        << "build refuses what check refuses";
    const data::CheckResult checked = data::checkDataDirectory(dir, {}, src);
    // A refused topic has no .trv, so the check can also report that file as missing. That follows
    // from the refusal and not from the trap itself, so the line is dropped before the comparison.
    std::vector<std::string> problems;
    for (const std::string& line : checked.problems) {
      if (line.find(stem + ".trv: missing") == std::string::npos) problems.push_back(line);
    }
    expectSaid(problems, checked.warnings, c.said, c.words, "check --sources");

    const fs::path set = fs::path(work.path()) / "quiz.chidon";
    const std::string header = c.map ? "[מפה] ערים\n" : "[נושא] חגים\n";
    // Here too the mark has to come before everything, even the topic's header. As its block holds
    // no question, a plain one is added to give the topic something to read.
    fixtures::writeFile(set,
                        bom ? "\xEF\xBB\xBF" + header + textQuestion("מה?") + "\n" : header + c.block + "\n");
    const data::SetFile read = data::readSetFile(set);
    // Uses `inASet`, since a single question is a problem for a bundled topic that draws from 40
    // but is fine in a set.
    expectSaid(read.problems, read.warnings, c.inASet, c.words, "check SET.chidon");
  }
}

// A set's problems and warnings come in the order of its lines, as chidon says them, then their count.
TEST(DataTraps, CheckSaysASetsLinesInTheirOrder) {
  const fixtures::TempDir work("set-order");
  const std::string set = work.file("quiz.chidon");
  fixtures::writeFile(set, "[נושא] חגים\n" + textQuestion("מה אוכלים בפסח?", "לחמ") + "\n\n" +
                               textQuestion(times("א", 36)) + "\n\n" + textQuestion("ומה?", "לחמ") + "\n");
  const fixtures::ToolRun run = fixtures::runTool("chidon-data", "check " + set);
  EXPECT_EQ(run.exitCode, 1);
  // The whole output is compared, so an extra line fails as well. The closing count covers
  // problems only: the two warnings are not in it.
  EXPECT_EQ(run.output, "chidon-data: warning: " + set +
                            ":3: question 1: the word לחמ ends in מ, which at the end of a word "
                            "is written ם\n"
                            "chidon-data: " +
                            set +
                            ":8: question 2: the question has 36 characters; at most 35 fit in its frame; "
                            "shorten it\n"
                            "chidon-data: warning: " +
                            set +
                            ":15: question 3: the word לחמ ends in מ, which at the end of a word "
                            "is written ם\n"
                            "chidon-data: " +
                            set + ": 1 problem\n");
}

}  // namespace

}  // namespace chidon
