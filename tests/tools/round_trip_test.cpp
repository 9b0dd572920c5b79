// Sources -> data directory -> show gives the sources back; and the problems of a source are named
// with their line.

#include <gtest/gtest.h>

#include <stdexcept>

#include "chidon-data/build.h"
#include "chidon-data/show.h"
#include "files/data_files.h"
#include "fixtures/data_set.h"
#include "fixtures/tool_files.h"
#include "sets/map_projection.h"
#include "sets/question_source.h"

namespace chidon {

namespace {

namespace fs = std::filesystem;
using fixtures::readFile;
using fixtures::sourceDataDir;

// A source without its comments and with one blank line between questions: what show prints.
std::string normalised(const std::string& source, const sets::TopicFile& topic) {
  const sets::QuestionSource parsed = sets::parseQuestionSource(source, topic);
  EXPECT_TRUE(parsed.problems.empty()) << sets::englishLine("source", parsed.problems.front());
  return sets::formatQuestionSource(parsed.questions);
}

std::string shown(const fs::path& file) {
  const runtime::Result<std::string> text = data::showQuestionFile(file);
  EXPECT_TRUE(text) << text.error();
  return text ? *text : "";
}

TEST(RoundTrip, OurSourcesComeBackFromTheDataDirectory) {
  const fixtures::TempDir out("round-trip");
  const data::BuildResult built = data::buildDataDirectory(sourceDataDir(), out.path(), {});
  ASSERT_TRUE(built.problems.empty()) << built.problems.front();
  for (const sets::TopicFile& topic : sets::kTopicFiles) {
    SCOPED_TRACE(std::string(topic.stem));
    const std::string source = readFile(sourceDataDir() / "questions" / (std::string(topic.stem) + ".txt"));
    const std::string back = shown(fs::path(out.path()) / (std::string(topic.stem) + ".trv"));
    if (!topic.map) {
      EXPECT_EQ(back, normalised(source, topic));
      continue;
    }
    // The map file keeps pixels, not degrees: what comes back is the centre of the same pixel.
    const sets::QuestionSource original = sets::parseQuestionSource(source, topic);
    const sets::QuestionSource again = sets::parseQuestionSource(back, topic);
    ASSERT_TRUE(again.problems.empty()) << sets::englishLine("shown", again.problems.front());
    ASSERT_EQ(again.questions.size(), original.questions.size());
    for (std::size_t q = 0; q < original.questions.size(); ++q) {
      const sets::SourceQuestion& a = original.questions[q];
      const sets::SourceQuestion& b = again.questions[q];
      EXPECT_EQ(b.text, a.text);
      EXPECT_EQ(b.answers, a.answers);
      EXPECT_EQ(b.marks, a.marks);
      EXPECT_EQ(sets::toPixel(b.place->latitude, b.place->longitude),
                sets::toPixel(a.place->latitude, a.place->longitude))
          << "question " << q + 1;
    }
  }
}

// Texts whose visual order is not a plain reversal: numbers, a Latin word, brackets, a comma that
// needs quoting, a double quote.
constexpr const char* kTrickySource =
    "# a comment\n"
    "? כמה ימים נמשך חג הסוכות (בארץ)?\n"
    "* 7 ימים\n"
    "- שבוע, ועוד 8 ימים\n"
    "- 3.5 שעות\n"
    "- בשנת 1948\n"
    "\n\n"
    "? מה שם הספר Genesis בתנ\"ך?\n"
    "- שמות\n"
    "* בראשית\n"
    "- 10:30 בבוקר\n"
    "- ספר \"ויקרא\"\n";

TEST(RoundTrip, NumbersLatinWordsBracketsAndQuotesComeBack) {
  const fixtures::TempDir src("tricky-src");
  const fixtures::TempDir out("tricky-out");
  fs::create_directories(fs::path(src.path()) / "questions");
  fixtures::writeFile(fs::path(src.path()) / "questions" / "brachot.txt", kTrickySource);
  const data::BuildResult built = data::buildDataDirectory(src.path(), out.path(), {.partial = true});
  ASSERT_TRUE(built.problems.empty()) << built.problems.front();
  // Every other topic's question file, the instructions and the pictures' recipes: not written yet; and
  // the blessings still short of their count.
  EXPECT_EQ(built.notes.size(), sets::kTopicFiles.size() + kPictures.size() + 1);

  const std::string stored = readFile(fs::path(out.path()) / "brachot.trv");
  // The first question as the game reads it, left to right on the screen: "?(ץראב) תוכוסה גח ךשמנ םימי המכ".
  EXPECT_EQ(stored.substr(0, 7), "?(\x95\x98\x80\x81)");
  EXPECT_NE(stored.find("\"-\x8D\x89\x8E\x89 8 \x83\x85\x92\x85 ,\x92\x85\x81\x99\""), std::string::npos)
      << "the answer with a comma is quoted, its number kept left to right";
  EXPECT_EQ(stored.substr(stored.size() - 2), "\r\n");
  EXPECT_EQ(shown(fs::path(out.path()) / "brachot.trv"), normalised(kTrickySource, sets::kTopicFiles[0]));
}

// A file that is not one question a line of the game's files is refused in one line, not shown as
// questions made up of its bytes.
TEST(Show, AFileThatHoldsNoQuestionsIsRefused) {
  const fixtures::TempDir dir("show-refused");
  const std::string question = "q,*a,-b,-c,-d\r\n";
  struct Case {
    const char* rule;
    std::string name;
    std::string bytes;
    std::string said;  // after "PATH: not a question file: "
  };
  const Case cases[] = {
      {"a picture", "vemko.gif", readFile(fixtures::builtDataDir() / "vemko.gif"),
       "line 1: byte 0x01 is not a printable code page 862 character"},
      {"an empty file", "brachot.trv", "", "it holds no question"},
      {"a line a field short", "brachot.trv", question + "q,*a,-b,-c\r\n" + question,
       "line 2: 4 fields; a question has 5"},
      {"a line of one field", "hagim.trv", question + "\r\n" + question, "line 2: 1 field; a question has 5"},
      {"a map file's place that is no number", "sites.trv", "q,12,y,*a,-b,-c,-d\r\n",
       "line 1: \"y\" is not a whole number, the place's y"},
  };
  for (const Case& c : cases) {
    const fs::path file = fs::path(dir.path()) / c.name;
    fixtures::writeFile(file, c.bytes);
    const runtime::Result<std::string> text = data::showQuestionFile(file);
    EXPECT_FALSE(text) << c.rule << ":\n" << (text ? *text : std::string());
    EXPECT_EQ(text.error(), file.string() + ": not a question file: " + c.said) << c.rule;
  }
  // The command prints that one line and fails.
  const fixtures::ToolRun run =
      fixtures::runTool("chidon-data", "show " + (fixtures::builtDataDir() / "vemko.gif").string());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.output, "chidon-data: " + (fixtures::builtDataDir() / "vemko.gif").string() +
                            ": not a question file: line 1: byte 0x01 is not a printable code page 862 "
                            "character\n");
}

// The first question file of the topic table that is played on the map, or the first that is not.
const sets::TopicFile& firstTopicFile(bool map) {
  for (const sets::TopicFile& topic : sets::kTopicFiles) {
    if (topic.map == map) return topic;
  }
  throw std::logic_error(map ? "the topic table has no map topic" : "the topic table has no text topic");
}

struct RoundTripCase {
  const char* rule;
  std::string source;
  bool map;
  std::string expected;  // a problem line holds this
};

TEST(SourceProblem, IsNamedWithItsLine) {
  const RoundTripCase cases[] = {
      {"three answers", "? שאלה?\n* א\n- ב\n- ג\n", false, "1: question 1: has 3 answers"},
      {"five answers", "? שאלה?\n* א\n- ב\n- ג\n- ד\n- ה\n", false, "6: question 1: has more than four"},
      {"two right answers", "? ש?\n* א\n* ב\n- ג\n- ד\n\n? ש?\n* א\n- ב\n- ג\n- ד\n", false,
       "1: question 1: has 2 answers marked"},
      {"no right answer", "? ש?\n- א\n- ב\n- ג\n- ד\n", false, "question 1: has no right answer"},
      {"a mark without its blank", "? ש?\n*א\n- ב\n- ג\n- ד\n", false, "2: question 1: an answer line"},
      {"a block without its question", "* א\n- ב\n- ג\n- ד\n", false, "1: question 1: a question begins"},
      {"the second question is counted",
       "? ש?\n* א\n- ב\n- ג\n- ד\n\n# note\n? " + std::string(39, 'x') + "\n* א\n- ב\n- ג\n- ד\n", false,
       "8: question 2: the question has 39 characters; at most 35"},
      {"an answer too long", "? ש?\n* " + std::string(30, 'y') + "\n- ב\n- ג\n- ד\n", false,
       "2: question 1: the answer has 30 characters; at most 28"},
      {"a comma and a quote", "? ש?\n* תנ\"ך, תורה\n- ב\n- ג\n- ד\n", false,
       "2: question 1: the answer holds both a comma and a double quote"},
      {"vowel points", "? שָׁלוֹם?\n* א\n- ב\n- ג\n- ד\n", false,
       "warning: source:1: question 1: vowel points and cantillation marks are removed"},
      {"gershayim", "? מה זה תנ״ך?\n* א\n- ב\n- ג\n- ד\n", false,
       "the Hebrew geresh or gershayim character, which the game's font lacks; write ' or \""},
      {"a quoted word at the end of a question", "? מה פירוש \"שבת\"\n* א\n- ב\n- ג\n- ד\n", false,
       "would stand with a double quote at its left end"},
      {"a map question without its place", "? איזו עיר?\n* א\n- ב\n- ג\n- ד\n", true,
       "1: question 1: a map question needs an \"@ LAT, LON\" line"},
      {"a place that is not two numbers", "? איזו עיר?\n@ 32.1 34.8\n* א\n- ב\n- ג\n- ד\n", true,
       "2: question 1: the place must be two decimal numbers"},
      {"a map answer too long", "? איזו עיר?\n@ 32.1, 34.8\n* " + std::string(17, 'z') + "\n- ב\n- ג\n- ד\n",
       true, "3: question 1: the answer has 17 characters; at most 15"},
  };
  for (const RoundTripCase& c : cases) {
    const sets::QuestionSource parsed = sets::parseQuestionSource(c.source, firstTopicFile(c.map));
    std::string report;
    for (const sets::SetProblem& problem : parsed.problems)
      report += sets::englishLine("source", problem) + "\n";
    EXPECT_NE(report.find(c.expected), std::string::npos) << c.rule << ": " << report;
  }
}

TEST(Build, APlaceOffTheMapFailsTheBuildAndWritesNothing) {
  const fixtures::TempDir src("off-map-src");
  const fixtures::TempDir out("off-map-out");
  fs::create_directories(fs::path(src.path()) / "questions");
  fixtures::writeFile(fs::path(src.path()) / "questions" / "sites.txt",
                      "? איזו עיר?\n@ 30.05, 31.23\n* קהיר\n- ב\n- ג\n- ד\n");
  const data::BuildResult built = data::buildDataDirectory(src.path(), out.path(), {.partial = true});
  ASSERT_EQ(built.problems.size(), 1u);
  EXPECT_NE(built.problems[0].find("sites.txt:2: question 1: the place 30.05, 31.23 lies off the map"),
            std::string::npos)
      << built.problems[0];
  EXPECT_FALSE(fs::exists(fs::path(out.path()) / "sites.trv"));
}

struct InstructionsCase {
  const char* rule;
  std::string source;    // the lines of start.txt
  int line;              // the line of the built file to look at, from 1
  std::string expected;  // that line as the game reads it, blanks and quotes kept; or a problem it names
  bool problem;
};

// "שלום" as it stands on the screen, "םולש", preceded by the blanks that bring it to column 79.
const std::string kShalomAtTheRight = "\"" + std::string(75, ' ') + "\x8D\x85\x8C\x99\"";

TEST(Instructions, StandAtTheRightOrAreNamedWithTheirLine) {
  const InstructionsCase cases[] = {
      {"a line ends at column 79, quoted to keep its blanks", "\nשלום\n", 2, kShalomAtTheRight, false},
      {"an empty line stays empty", "\nשלום\n", 1, "", false},
      {"a comma stays inside its line", "\nא, ב\n", 2, "\"" + std::string(75, ' ') + "\x81 ,\x80\"", false},
      {"trailing blanks do not move a line", "\nשלום   \n", 2, kShalomAtTheRight, false},
      {"text on the first line, in dark blue", "שלום\n", 0,
       "start.txt:1: the viewer shows this line in dark blue (text colour 1)", true},
      {"text on the fourth line, in dark red", "\nא\nב\nג\n", 0,
       "start.txt:4: the viewer shows this line in dark red (text colour 4)", true},
      {"text on the eighth line, in dark grey", "\nא\nב\n\nג\nד\nה\nו\n", 0,
       "start.txt:8: the viewer shows this line in dark grey (text colour 8)", true},
      {"the colours come round again at line 15", std::string(14, '\n') + "א\n", 0,
       "start.txt:15: the viewer shows this line in dark blue", true},
      {"a double quote is set at the right by no-break spaces, not in quotes", "\nתנ\"ך\n", 2,
       std::string(75, '\xFF') + "\x8A\"\x90\x9A", false},
      {"a line wider than 79 columns", "\n" + std::string(80, 'a') + "\n", 0,
       "start.txt:2: the line has 80 characters; at most 79", true},
  };
  for (const InstructionsCase& c : cases) {
    const fixtures::TempDir src("instructions-src");
    const fixtures::TempDir out("instructions-out");
    fixtures::writeFile(fs::path(src.path()) / "start.txt", c.source);
    const data::BuildResult built = data::buildDataDirectory(src.path(), out.path(), {.partial = true});
    if (c.problem) {
      ASSERT_EQ(built.problems.size(), 1u) << c.rule;
      EXPECT_NE(built.problems[0].find(c.expected), std::string::npos) << c.rule << ": " << built.problems[0];
      EXPECT_FALSE(fs::exists(fs::path(out.path()) / "start.txt")) << c.rule;
      continue;
    }
    ASSERT_TRUE(built.problems.empty()) << c.rule << ": " << built.problems.front();
    const std::vector<std::string> lines = fixtures::linesOf(fs::path(out.path()) / "start.txt");
    ASSERT_GE(lines.size(), static_cast<std::size_t>(c.line)) << c.rule;
    EXPECT_EQ(lines[static_cast<std::size_t>(c.line - 1)], c.expected) << c.rule;
  }
}

// Sources that are no directory are said to be none, before anything is made.
TEST(Build, SourcesThatAreNoDirectoryMakeNothing) {
  const fixtures::TempDir work("no-src");
  const fs::path file = fs::path(work.path()) / "file";
  fixtures::writeFile(file, "");
  for (const fs::path& source : {fs::path(work.path()) / "none", file}) {
    const fs::path out = fs::path(work.path()) / "out";
    const data::BuildResult built = data::buildDataDirectory(source, out, {.partial = true});
    EXPECT_EQ(built.problems, std::vector<std::string>{source.string() + ": not a directory"});
    EXPECT_TRUE(built.notes.empty()) << built.notes.front();
    EXPECT_FALSE(fs::exists(out)) << source;
  }
}

TEST(Build, AMissingSourceFailsUnlessPartial) {
  const fixtures::TempDir src("empty-src");
  const fixtures::TempDir out("empty-out");
  // Each topic's question file, the instructions and each picture's recipe.
  const std::size_t sources = sets::kTopicFiles.size() + 1 + kPictures.size();
  const data::BuildResult strict = data::buildDataDirectory(src.path(), out.path(), {});
  EXPECT_EQ(strict.problems.size(), sources);
  const data::BuildResult partial = data::buildDataDirectory(src.path(), out.path(), {.partial = true});
  EXPECT_TRUE(partial.problems.empty());
  EXPECT_EQ(partial.notes.size(), sources);
}

}  // namespace

}  // namespace chidon
