// chidon-data check: our data set passes, and each kind of breakage is named with its file, question
// and field.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "chidon-data/check.h"
#include "files/data_file_names.h"
#include "fixtures/data_set.h"
#include "fixtures/tool_files.h"
#include "hebrew/hebrew_text.h"
#include "picgen/image_files.h"
#include "sets/map_projection.h"

namespace chidon {

namespace {

using fixtures::builtDataDir;
using fixtures::linesOf;
using fixtures::writeLines;
namespace fs = std::filesystem;

// The data files of the built data set (not the build's own files beside them) into dir.
void copyDataFiles(const std::string& dir) {
  // The copy is flat: the files land directly in dir under their own names. copy_file is given no
  // overwrite option, so dir must not hold a file of the same name yet, or the copy throws. The
  // tests break the copy and leave the built directory as it is.
  for (const fs::directory_entry& entry : fs::directory_iterator(builtDataDir())) {
    if (entry.is_regular_file()) fs::copy_file(entry.path(), fs::path(dir) / entry.path().filename());
  }
}

// Comparing the joined lines with an empty string, instead of testing for emptiness, makes a
// failure print the report itself.
TEST(DataCheck, OurDataSetIsClean) {
  const data::CheckResult result = data::checkDataDirectory(builtDataDir(), {});
  EXPECT_EQ(fixtures::joinedLines(result.problems), "");
  EXPECT_EQ(fixtures::joinedLines(result.notes), "");
}

// The fields of one line of a question file, quotes kept: a field in quotes begins with one.
std::vector<std::string> splitFields(const std::string& line) {
  // The list starts with one empty field, so n separating commas give n + 1 fields, an empty line
  // gives one empty field, and a trailing comma gives an empty last field.
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (const char c : line) {
    // A quote opens a quoted part at the start of a field and closes it once inside; a quote in
    // the middle of a plain field is ordinary text. So "a,b",c splits into two fields, the first
    // of them "a,b" with its quotes still on.
    if (c == '"' && (fields.back().empty() || quoted)) quoted = !quoted;
    // Inside quotes a comma belongs to the field. A quote that is not closed therefore takes in
    // the rest of the line, later commas included.
    if (c == ',' && !quoted) {
      fields.emplace_back();
    } else {
      // The quote character itself also comes through here, so joining the fields with commas
      // gives back the line as it was.
      fields.back() += c;
    }
  }
  return fields;
}

// Sets field `field` (from 1) of question `question` (from 1, one a line).
void setField(const fs::path& file, int question, int field, const std::string& text) {
  // The text is put in raw, with no quoting added, and that lets a test write broken lines:
  // "ab,cd" in field 1 turns a question of 5 fields into one of 6. The whole file is read and
  // rewritten for one field.
  std::vector<std::string> lines = linesOf(file);
  // Both numbers count from 1 as in the reports, hence the - 1. at() throws if the question or the
  // field does not exist, so a wrong number in a case stops the test instead of writing past the
  // end.
  std::vector<std::string> fields = splitFields(lines.at(static_cast<std::size_t>(question - 1)));
  fields.at(static_cast<std::size_t>(field - 1)) = text;
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) line += (i > 0 ? "," : "") + fields[i];
  lines[static_cast<std::size_t>(question - 1)] = line;
  writeLines(file, lines);
}

// Keeps the first count lines. A question file has one question a line, so this cuts it to count
// questions. A count above the file's length would add empty lines, so callers pass a smaller one.
void keepLines(const fs::path& file, std::size_t count) {
  std::vector<std::string> lines = linesOf(file);
  lines.resize(count);
  writeLines(file, lines);
}

// Replaces one byte and leaves the length alone, so later offsets in a binary file still hold.
// change receives the old byte, which lets a caller flip a single bit; an offset past the end
// throws.
void patchByte(const fs::path& file, std::size_t offset, const std::function<char(char)>& change) {
  std::string bytes = fixtures::readFile(file);
  bytes.at(offset) = change(bytes.at(offset));
  fixtures::writeFile(file, bytes);
}

std::string gameText(const std::string& utf8) {
  const runtime::Result<std::string> text = hebrew::toGameText(utf8);
  // ASSERT_TRUE cannot stand in a function that returns a value, so a failed conversion is
  // recorded here and the caller goes on with an empty string.
  EXPECT_TRUE(text) << text.error();
  return text ? *text : std::string();
}

// breakIt receives the directory of a fresh copy and damages it there; rule serves the failure
// message alone.
struct BrokenCase {
  const char* rule;
  std::function<void(const fs::path&)> breakIt;
  std::string expected;  // a line of the report holds this
};

// The two places are given in degrees, latitude first, and go through the map projection, so the
// cases below land on the lake and on the neighbouring land without fixed pixel numbers.
const sets::MapPixel kKinneret = sets::toPixel(32.82, 35.59);
const sets::MapPixel kSinai = sets::toPixel(30.5, 34.35);

// Each case damages its own copy and looks for its own line in the report. Other problems that the
// same damage causes do not fail the case.
TEST(BrokenCopy, IsReportedWithFileQuestionAndField) {
  const BrokenCase cases[] = {
      {"a missing question file", [](const fs::path& d) { fs::remove(d / "brachot.trv"); },
       "brachot.trv: missing"},
      {"too few questions", [](const fs::path& d) { keepLines(d / "bible.trv", 10); },
       "bible.trv: holds 10 whole questions; the game draws from the first 65 and would stop a game with an "
       "error when it draws one of 11 to 65"},
      {"a single question is one", [](const fs::path& d) { keepLines(d / "bible.trv", 1); },
       "bible.trv: holds 1 whole question; the game draws from the first 65"},
      {"a last question cut short",
       [](const fs::path& d) {
         // Cutting the file to 10 questions makes the tenth the last one. It then keeps its
         // question and first two answers, which is 3 of the 5 fields.
         keepLines(d / "hagim.trv", 10);
         std::vector<std::string> lines = linesOf(d / "hagim.trv");
         std::vector<std::string> fields = splitFields(lines.back());
         lines.back() = fields[0] + "," + fields[1] + "," + fields[2];
         writeLines(d / "hagim.trv", lines);
       },
       "hagim.trv: question 10 is cut short: 3 of 5 fields"},
      {"a comma outside quotes", [](const fs::path& d) { setField(d / "brachot.trv", 5, 1, "ab,cd"); },
       "brachot.trv: line 5: 6 fields; a question has 5"},
      {"two right answers",
       [](const fs::path& d) {
         // The first character of an answer field is its mark, "*" for right and "-" for wrong.
         // The four texts differ, so the two stars are what is wrong with the question.
         setField(d / "brachot.trv", 3, 2, "*a"), setField(d / "brachot.trv", 3, 3, "*b"),
             setField(d / "brachot.trv", 3, 4, "-c"), setField(d / "brachot.trv", 3, 5, "-d");
       },
       "brachot.trv: question 3: 2 answers are marked \"*\""},
      {"no right answer",
       [](const fs::path& d) {
         // Fields 2 to 5 are the four answers. They also become equal to one another here, but the
         // case looks for the line about the missing mark.
         for (int f = 2; f <= 5; ++f) setField(d / "hagim.trv", 2, f, "-x");
       },
       "hagim.trv: question 2: no answer is marked \"*\""},
      {"a question that wraps",
       [](const fs::path& d) { setField(d / "bible.trv", 7, 1, std::string(39, 'a')); },
       "bible.trv: question 7, field 1 (question): the question has 39 characters; at most 35 fit in its "
       "frame; shorten it"},
      {"an answer that is cut",
       [](const fs::path& d) { setField(d / "bible.trv", 8, 4, "-" + std::string(30, 'b')); },
       "bible.trv: question 8, field 4 (answer 3): the answer has 30 characters; at most 28 fit in its "
       "frame; shorten it"},
      {"a map answer that is cut",
       [](const fs::path& d) { setField(d / "sites.trv", 2, 5, "-" + std::string(17, 'c')); },
       "sites.trv: question 2, field 5 (answer 2): the answer has 17 characters; at most 15 fit"},
      {"a map question that is cut",
       [](const fs::path& d) { setField(d / "sites.trv", 3, 1, std::string(22, 'd')); },
       "sites.trv: question 3, field 1 (question): the question has 22 characters; at most 20 fit"},
      {"a control byte in a text", [](const fs::path& d) { setField(d / "brachot.trv", 4, 1, "ab\x07"); },
       "brachot.trv: question 4, field 1 (question): byte 0x07 is not a printable"},
      // The last field: no later quote on the line closes it.
      {"an unclosed quote", [](const fs::path& d) { setField(d / "hagim.trv", 1, 5, "\"abc"); },
       "hagim.trv: question 1, field 5 (answer 4): the quote is not closed"},
      {"an x that is not a number", [](const fs::path& d) { setField(d / "sites.trv", 5, 2, "abc"); },
       "sites.trv: question 5, field 2 (x): \"abc\" is not a whole number"},
      {"a long field is quoted by its start and its length",
       [](const fs::path& d) { setField(d / "sites.trv", 5, 2, std::string(1000, 'x')); },
       "sites.trv: question 5, field 2 (x): \"xxxxxxxxxxxxxxxxxxxx...\" (1000 bytes) is not a whole number"},
      {"a place off the map rectangle", [](const fs::path& d) { setField(d / "sites.trv", 6, 2, "30"); },
       "sites.trv: question 6, fields 2-3 (x, y): (30, "},
      {"a place in the sea",
       [](const fs::path& d) {
         // In sites.trv the place stands in fields 2 and 3, between the question and its answers,
         // so answer 2 is field 5 there, while in bible.trv answer 3 is field 4.
         setField(d / "sites.trv", 1, 2, "92");
         setField(d / "sites.trv", 1, 3, "40");
       },
       "sites.trv: question 1, fields 2-3 (x, y): (92, 40) lies off land"},
      {"a place on a neighbouring land",
       [](const fs::path& d) {
         // The pixel is inside the map rectangle and on land, so the report has to name the
         // neighbouring land and not one of the two causes above.
         setField(d / "sites.trv", 4, 2, std::to_string(kSinai.x));
         setField(d / "sites.trv", 4, 3, std::to_string(kSinai.y));
       },
       "sites.trv: question 4, fields 2-3 (x, y): (" + std::to_string(kSinai.x) + ", " +
           std::to_string(kSinai.y) + ") lies off the land of the quiz: on a neighbouring land"},
      {"two equal answers",
       [](const fs::path& d) {
         // Without a place, answer n is field n + 1, so fields 3 and 5 are the answers 2 and 4
         // that the report names. Both carry the mark "-", and the texts go through the game's own
         // encoding as the built file's do.
         setField(d / "hagim.trv", 4, 3, "-" + gameText("סוכות"));
         setField(d / "hagim.trv", 4, 5, "-" + gameText("סוכות"));
       },
       "hagim.trv: question 4: answers 2 and 4 are the same"},
      {"a place the box of the answers hides",
       [](const fs::path& d) {
         // Both coordinates are set, so the place does not depend on where the bundled question 2
         // stands.
         setField(d / "sites.trv", 2, 2, "158");
         setField(d / "sites.trv", 2, 3, "80");
       },
       "sites.trv: question 2: the mark of the place "},
      {"a city question placed on a lake",
       [](const fs::path& d) {
         // The text changes along with the place: the question must ask for a city for a mark on
         // the Kinneret to be wrong.
         setField(d / "sites.trv", 1, 1, gameText("איזו עיר מסומנת?"));
         setField(d / "sites.trv", 1, 2, std::to_string(kKinneret.x));
         setField(d / "sites.trv", 1, 3, std::to_string(kKinneret.y));
       },
       "lies on water"},
      {"instructions longer than the screen",
       [](const fs::path& d) { writeLines(d / "start.txt", std::vector<std::string>(25, "a")); },
       "start.txt: the instructions have 25 lines; the screen shows 24; shorten them"},
      {"an instruction line wider than the screen",
       [](const fs::path& d) {
         // 81 characters is one more than the screen's 80; the two short lines before it show that
         // the report counts lines from 1.
         writeLines(d / "start.txt", {"a", "b", std::string(81, 'e')});
       },
       "start.txt: line 3: the line has 81 characters; at most 80 fit on the screen"},
      {"a palette that does not match its picture",
       [](const fs::path& d) {
         // The values count from 0 here and from 1 in the report: index 9 is value 10, and with
         // three values to an entry, 9 / 3 = 3 with nothing left over makes it the red of entry 3.
         std::vector<std::string> lines = linesOf(d / "chng.pal");
         std::vector<std::string> values = splitFields(lines[0]);
         // The remainder keeps the new value within 0 to 63 (63 becomes 0), so it stays a possible
         // intensity and the report has to come from the comparison with the picture.
         values[9] = std::to_string((std::stoi(values[9]) + 1) % 64);
         lines[0].clear();
         for (std::size_t i = 0; i < values.size(); ++i) lines[0] += (i > 0 ? "," : "") + values[i];
         writeLines(d / "chng.pal", lines);
       },
       "chng.pal: value 10 (entry 3 red)"},
      {"a palette file short of values",
       [](const fs::path& d) { keepLines(d / "map.pal", linesOf(d / "map.pal").size() - 1); },
       "map.pal: 752 values; a whole palette is 768"},
      {"a missing palette file", [](const fs::path& d) { fs::remove(d / "map.pal"); }, "map.pal: missing"},
      {"a non-zero aspect byte",
       [](const fs::path& d) { patchByte(d / "map.gif", 12, [](char) { return '1'; }); },
       "map.gif: has a pixel aspect byte of 49"},
      // The image descriptor follows the 13-byte header and the 768-byte colour table.
      {"a local colour table",
       [](const fs::path& d) {
         // The descriptor starts at 13 + 768 = 781, and its flags are its byte 9, at offset 790.
         // The top bit of the flags announces a local colour table; the OR leaves the other bits
         // as they were.
         patchByte(d / "vemko.gif", 13 + 768 + 9, [](char c) { return static_cast<char>(c | 0x80); });
       },
       "vemko.gif: has a local colour table"},
      {"a picture without an image",
       [](const fs::path& d) {
         // What stays is the header and the colour table, 781 bytes, followed by ";", the byte
         // that ends a GIF. The file is thus complete in form but holds no image.
         fixtures::writeFile(d / "changerb.gif",
                             fixtures::readFile(d / "changerb.gif").substr(0, 13 + 768) + ";");
       },
       "changerb.gif: has no image"},
      {"a wheel picture smaller than its rectangle",
       [](const fs::path& d) {
         // The kept rectangle reaches column 241 and row 175, so a picture of 200x100 is too small
         // both ways, though it is a well-formed GIF.
         const runtime::Result<void> written = picgen::writeGif(picgen::Canvas(200, 100), d / "changerb.gif");
         // A failed ASSERT leaves this lambda, not the test, which goes on to check the copy.
         ASSERT_TRUE(written) << written.error();
       },
       "changerb.gif: the image (0,0) 200x100 does not fill the rectangle (68,34)-(241,175) that "
       "the game keeps of the wheel"},
  };
  for (const BrokenCase& c : cases) {
    const fixtures::TempDir copy("broken-data");
    copyDataFiles(copy.path());
    c.breakIt(copy.path());
    const data::CheckResult result = data::checkDataDirectory(copy.path(), {});
    // The expected text may stand anywhere in the report; the failure message prints the whole
    // report, so a changed wording is easy to spot.
    EXPECT_NE(fixtures::joinedLines(result.problems).find(c.expected), std::string::npos)
        << c.rule << ": expected a line with: " << c.expected << "\ngot:\n"
        << fixtures::joinedLines(result.problems);
  }
}

// The values of a palette file, changed by change (from the first value, 0), written back on one line.
void changePalette(const fs::path& file, const std::function<void(std::vector<std::string>&)>& change) {
  // The lines of the file are joined into one list, so index n is value n + 1 however the values
  // were split over lines.
  std::vector<std::string> values;
  for (const std::string& line : linesOf(file)) {
    for (const std::string& value : splitFields(line)) values.push_back(value);
  }
  change(values);
  std::string line;
  for (std::size_t i = 0; i < values.size(); ++i) line += (i > 0 ? "," : "") + values[i];
  writeLines(file, {line});
}

// A missing picture does not hide its missing palette file, a bad value does not hide a mismatch, and
// a question file's problem does not hide a picture's: one pass names them all.
TEST(DataCheck, OnePassNamesEveryProblem) {
  const fixtures::TempDir copy("many-problems");
  copyDataFiles(copy.path());
  const fs::path dir = copy.path();
  // The picture and the palette file that goes with it are both removed, so the check has to
  // report the palette without a picture to compare it with.
  fs::remove(dir / "changerb.gif");
  fs::remove(dir / "chng.pal");
  setField(dir / "hagim.trv", 2, 1, std::string(39, 'a'));
  changePalette(dir / "map.pal", [](std::vector<std::string>& values) {
    // Index 3 is value 4, the red of entry 1 (3 / 3 = 1), and is no number at all. Index 9 stays a
    // number from 0 to 63 but differs from the picture, so one file shows both kinds of problem.
    values[3] = "x";
    values[9] = std::to_string((std::stoi(values[9]) + 1) % 64);
  });
  const std::string problems = fixtures::joinedLines(data::checkDataDirectory(dir, {}).problems);
  for (const char* expected : {"changerb.gif: missing", "chng.pal: missing", "hagim.trv: question 2, field 1",
                               "map.pal: value 4 (entry 1 red, line 1): \"x\" is not an intensity",
                               "map.pal: value 10 (entry 3 red) is"}) {
    EXPECT_NE(problems.find(expected), std::string::npos) << expected << " in\n" << problems;
  }
}

// Questions past the topic table's count are played by nobody: a warning, not a problem; fewer are a
// problem (see the broken copies).
TEST(DataCheck, QuestionsPastTheCountAreAWarning) {
  struct Case {
    const char* rule;
    int extra;  // questions added after the 65 of bible.trv
    std::string warning;
  };
  const Case cases[] = {
      {"five more", 5,
       "bible.trv: questions 66 to 70 are never asked; the game draws from the first 65, so they are checked "
       "field by field only"},
      {"one more", 1,
       "bible.trv: question 66 is never asked; the game draws from the first 65, so it is checked field by "
       "field only"},
  };
  for (const Case& c : cases) {
    const fixtures::TempDir copy("more-questions");
    copyDataFiles(copy.path());
    std::vector<std::string> lines = linesOf(fs::path(copy.path()) / "bible.trv");
    // The added questions repeat the first ones of the file, so they are well formed and bring no
    // problem of their own. With 5 more, 65 + 5 = 70 gives the "66 to 70" of the warning.
    for (int i = 0; i < c.extra; ++i) lines.push_back(lines[static_cast<std::size_t>(i)]);
    writeLines(fs::path(copy.path()) / "bible.trv", lines);
    const data::CheckResult result = data::checkDataDirectory(copy.path(), {});
    // Both lists are compared whole, so a second warning or a stray problem would fail the case.
    EXPECT_EQ(fixtures::joinedLines(result.problems), "") << c.rule;
    EXPECT_EQ(fixtures::joinedLines(result.warnings), c.warning + "\n") << c.rule;
  }
}

// A question the game can draw is checked as its source would be; one past the count, which nobody is
// asked, only field by field.
TEST(DataCheck, AQuestionPastTheCountIsCheckedFieldByFieldOnly) {
  // These become fields 2 to 5. Answers 2 and 4 are the same text, and exactly one answer is
  // marked right, so the repetition is the only thing to report.
  const std::vector<std::string> equalAnswers = {"*" + gameText("משה"), "-" + gameText("אהרון"),
                                                 "-" + gameText("מרים"), "-" + gameText("אהרון")};
  struct Case {
    const char* rule;
    int question;                     // of the 66 in bible.trv
    std::vector<std::string> fields;  // from field 2 on
    std::string problems;
  };
  const Case cases[] = {
      {"equal answers in the last question drawn are a problem", 65, equalAnswers,
       "bible.trv: question 65: answers 2 and 4 are the same; each answer differs from the others\n"},
      {"equal answers past the count are not looked at", 66, equalAnswers, ""},
      {"a field past the count is still checked",
       66,
       {"*" + gameText("משה"), "-" + gameText("אהרון"), "-" + gameText("מרים"), "\"-" + gameText("יוכבד")},
       "bible.trv: question 66, field 5 (answer 4): the quote is not closed on its line\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    const fixtures::TempDir copy("past-the-count");
    copyDataFiles(copy.path());
    const fs::path file = fs::path(copy.path()) / "bible.trv";
    std::vector<std::string> lines = linesOf(file);
    // Question 66 is added in each case, also where question 65 is the one changed, so the warning
    // expected below is the same for the three.
    lines.push_back(lines[0]);
    writeLines(file, lines);
    // Index 0 goes to field 2, the first answer; the question text in field 1 stays. The unclosed
    // quote of the last case stands in field 5, where no further comma follows for it to take in.
    for (std::size_t k = 0; k < c.fields.size(); ++k)
      setField(file, c.question, static_cast<int>(k) + 2, c.fields[k]);
    const data::CheckResult result = data::checkDataDirectory(copy.path(), {});
    // Equality, not a search: for equal answers in question 66 the expected text is empty, which
    // shows that the comparison of answers stops at the count.
    EXPECT_EQ(fixtures::joinedLines(result.problems), c.problems);
    EXPECT_EQ(
        fixtures::joinedLines(result.warnings),
        "bible.trv: question 66 is never asked; the game draws from the first 65, so it is checked field "
        "by field only\n");
  }
}

// The source lines of a question file: the line of each question's "?" and of each of its answers.
struct SourceLines {
  // The two lists run in parallel: answers[i] holds the answer lines of the question at
  // questions[i]. Indexes count from 0, the stored line numbers from 1.
  std::vector<int> questions;
  std::vector<std::vector<int>> answers;
};
SourceLines sourceLinesOf(const fs::path& source) {
  SourceLines lines;
  int number = 0;
  for (const std::string& line : linesOf(source)) {
    ++number;
    if (line.rfind("? ", 0) == 0) {
      lines.questions.push_back(number);
      // Opens the list that the following answer lines go into; answer lines before the first
      // question have no list and are passed over.
      lines.answers.emplace_back();
    } else if ((line.rfind("* ", 0) == 0 || line.rfind("- ", 0) == 0) && !lines.answers.empty()) {
      lines.answers.back().push_back(number);
    }
  }
  return lines;
}

// expected is a function because the line numbers come from reading the sources: questions can be
// added to them or moved without changing the cases.
struct SourceCase {
  const char* rule;
  std::function<void(const fs::path&)> breakIt;
  std::function<std::string(const fs::path&)> expected;  // from the sources: a line of the report begins so
};

// The form in which a report line names its source, path:line: , to which a case adds the start of
// the message.
std::string at(const fs::path& source, int line) {
  return source.string() + ":" + std::to_string(line) + ": ";
}

// The built copy is damaged and the sources stay whole; the check has to trace a problem in the
// one back to a line of the other.
TEST(WithSources, AProblemPointsAtItsSourceAndLine) {
  const SourceCase cases[] = {
      {"a place on a neighbouring land points at the place line of its question",
       [](const fs::path& d) {
         setField(d / "sites.trv", 4, 2, std::to_string(kSinai.x));
         setField(d / "sites.trv", 4, 3, std::to_string(kSinai.y));
       },
       [](const fs::path& src) {
         const fs::path file = src / "questions" / "sites.txt";
         // Index 3 is question 4, and its place stands on the line right after the "?", hence the
         // + 1.
         return at(file, sourceLinesOf(file).questions[3] + 1) + "sites.trv: question 4, fields 2-3";
       }},
      {"an answer points at its own line",
       [](const fs::path& d) { setField(d / "bible.trv", 7, 4, "-" + std::string(30, 'b')); },
       [](const fs::path& src) {
         const fs::path file = src / "questions" / "bible.txt";
         // Index 6 is question 7 and index 2 its third answer, which is field 4 of the built line.
         return at(file, sourceLinesOf(file).answers[6][2]) +
                "bible.trv: question 7, field 4 (answer 3): the answer has 30 characters";
       }},
      {"a question's answers as a whole point at its question line",
       [](const fs::path& d) {
         for (int f = 2; f <= 5; ++f) setField(d / "hagim.trv", 3, f, "-x");
       },
       [](const fs::path& src) {
         const fs::path file = src / "questions" / "hagim.txt";
         return at(file, sourceLinesOf(file).questions[2]) + "hagim.trv: question 3: no answer";
       }},
      {"an instruction line points at the same line of its source",
       [](const fs::path& d) {
         writeLines(d / "start.txt", {"", "b", std::string(81, 'e')});
       },
       [](const fs::path& src) {
         return at(src / "start.txt", 3) +
                "start.txt: line 3: the line has 81 characters; at most 80 fit on the screen";
       }},
      {"a palette points at its picture's recipe",
       [](const fs::path& d) {
         // 70 lies above 63, the largest intensity. The recipe is named without a line number,
         // since the check points at it as a whole.
         changePalette(d / "chng.pal", [](std::vector<std::string>& values) { values[9] = "70"; });
       },
       [](const fs::path& src) {
         return (src / "pictures" / "changerb.recipe").string() + ": chng.pal: value 10";
       }},
      {"a missing question file points at the source it is built from",
       [](const fs::path& d) { fs::remove(d / "brachot.trv"); },
       [](const fs::path& src) {
         return (src / "questions" / "brachot.txt").string() + ": brachot.trv: missing";
       }},
  };
  for (const SourceCase& c : cases) {
    const fixtures::TempDir copy("broken-with-sources");
    copyDataFiles(copy.path());
    c.breakIt(copy.path());
    const fs::path sources = fixtures::sourceDataDir();
    const std::string expected = c.expected(sources);
    const std::vector<std::string> problems = data::checkDataDirectory(copy.path(), {}, sources).problems;
    bool found = false;
    // The expected text must stand at the very start of a line, so a report that names the right
    // problem without its source in front does not pass.
    for (const std::string& line : problems) found = found || line.rfind(expected, 0) == 0;
    EXPECT_TRUE(found) << c.rule << ": expected a line that begins: " << expected << "\ngot:\n"
                       << fixtures::joinedLines(problems);
  }
}

// One file is missing and another is broken in the same copy: the option turns the first into a
// note and leaves the second a problem.
TEST(DataCheck, PartialSourcesMakeNotesOfMissingFilesButNotOfBrokenOnes) {
  const fixtures::TempDir copy("partial-data");
  copyDataFiles(copy.path());
  fs::remove(fs::path(copy.path()) / "bible.trv");
  setField(fs::path(copy.path()) / "hagim.trv", 1, 1, std::string(39, 'a'));
  const data::CheckResult result = data::checkDataDirectory(copy.path(), {.partial = true});
  EXPECT_EQ(fixtures::joinedLines(result.notes), "bible.trv: missing\n");
  // Stops the test before the index below if the list is empty, and shows that the missing file
  // was not reported a second time as a problem.
  ASSERT_EQ(result.problems.size(), 1u);
  EXPECT_NE(result.problems[0].find("hagim.trv: question 1, field 1"), std::string::npos);
}

// Whichever file is missing, sources still being written make it a note; finished ones a problem.
TEST(DataCheck, AnyMissingFileIsANoteOfPartialSources) {
  for (const std::string& name : dataFileNames()) {
    const fixtures::TempDir copy("partial-missing");
    copyDataFiles(copy.path());
    fs::remove(fs::path(copy.path()) / name);
    const data::CheckResult partial = data::checkDataDirectory(copy.path(), {.partial = true});
    // One note and nothing else: a missing picture or palette file must not bring a further line
    // about the file it belongs with.
    EXPECT_EQ(fixtures::joinedLines(partial.notes), name + ": missing\n");
    EXPECT_EQ(fixtures::joinedLines(partial.problems), "") << name;
    // The same copy is checked again without the option, so the two results differ by the option
    // alone.
    const data::CheckResult whole = data::checkDataDirectory(copy.path(), {});
    EXPECT_EQ(fixtures::joinedLines(whole.problems), name + ": missing\n");
    EXPECT_EQ(fixtures::joinedLines(whole.notes), "") << name;
  }
}

// The last line of a failed check counts the problems, one of them in the singular.
TEST(DataCheck, TheCountOfProblemsEndsTheReport) {
  const std::pair<int, std::string> cases[] = {{1, "1 problem"}, {2, "2 problems"}};
  for (const auto& [missing, count] : cases) {
    const fixtures::TempDir copy("counted");
    copyDataFiles(copy.path());
    fs::remove(fs::path(copy.path()) / "brachot.trv");
    // The first file is removed in both cases and the second when two are wanted, so the number of
    // missing files equals the number of problems.
    if (missing == 2) fs::remove(fs::path(copy.path()) / "hagim.trv");
    const fixtures::ToolRun run = fixtures::runTool("chidon-data", "check " + copy.path());
    EXPECT_EQ(run.exitCode, 1);
    const std::string last = "chidon-data: " + copy.path() + ": " + count + "\n";
    // Without this check, an output shorter than the expected line would make the unsigned
    // subtraction below wrap round.
    ASSERT_GE(run.output.size(), last.size()) << run.output;
    EXPECT_EQ(run.output.substr(run.output.size() - last.size()), last) << run.output;
  }
}

struct CommandCase {
  const char* rule;
  std::string arguments;
  int exitCode;
};

// The cases fix three codes: 0 for success, 1 when the command is well formed but the directory or
// file is not usable, 2 for a command line that cannot be understood.
TEST(CommandLine, ExitsWithItsCode) {
  const CommandCase cases[] = {
      {"a clean data directory", "check " + builtDataDir().string(), 0},
      {"a directory that is not one", "check /nonexistent/data", 1},
      {"show of a missing file", "show /nonexistent/brachot.trv", 1},
      {"no command", "", 2},
      {"an unknown command", "fix data", 2},
      {"an unknown option", "check --fast data", 2},
      {"check without a directory", "check", 2},
      {"build with one argument", "build data", 2},
      {"check with the sources at hand",
       "check --sources " + fixtures::sourceDataDir().string() + " " + builtDataDir().string(), 0},
      {"sources without their directory", "check --sources", 2},
      {"sources are for check alone", "build --sources data a b", 2},
      {"help with anything after it", "--help check", 2},
  };
  const std::string program = fixtures::toolProgram("chidon-data");
  for (const CommandCase& c : cases) {
    // The command runs through the shell, which splits the arguments at spaces; an empty string
    // gives the program none. Its output is thrown away because the exit code alone is tested
    // here.
    const int status = std::system((program + " " + c.arguments + " >/dev/null 2>&1").c_str());
    // WEXITSTATUS has a meaning only for a process that ended by exiting, so this comes first.
    ASSERT_TRUE(WIFEXITED(status)) << c.rule;
    EXPECT_EQ(WEXITSTATUS(status), c.exitCode) << c.rule;
  }
}

}  // namespace

}  // namespace chidon
