// chidon-textgen's tables: what a text becomes, what a table may not hold, the check against the
// recorded bytes, and the C++ it writes.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "fixtures/data_set.h"
#include "fixtures/tool_files.h"
#include "textgen/text_table.h"

namespace chidon {

namespace {

// One table line and the bytes it must turn into. The line is given as readTexts takes it, with
// the name, a blank and the quoted text, so a case covers the reading of the line as well as the
// conversion.
struct BytesCase {
  const char* rule;
  const char* line;
  std::string bytes;  // what the game gets: code page 862, visual order
};

// Works on single-line tables, so that each case shows one rule of the conversion. The first
// traces like this: shin, lamed, vav, final mem are 99 8C 85 8D in code page 862, and visual order
// turns them round to 8D 85 8C 99. In the case with the year the word is turned round the same way
// and moves to the right, while 1948 keeps its digits in order and ends up at the left. The case
// with quotes inside shows that the text runs to the last double quote of the line, not to the
// second.
TEST(TextTable, TextsBecomeTheGamesBytes) {
  const BytesCase cases[] = {
      {"Hebrew stands reversed, as it is read from the right", "kA \"שלום\"", "\x8D\x85\x8C\x99"},
      {"a leading blank ends up at the right end", "kA \" בחר\"", "\x98\x87\x81 "},
      {"brackets are mirrored", "kA \"(כן)\"", "(\x8F\x8B)"},
      {"a number keeps its digits left to right", "kA \"שנת 1948\"", "1948 \x9A\x90\x99"},
      {"a text may hold double quotes", "kA \"אמר \"לא\"\"", "\"\x80\x8C\" \x98\x8E\x80"},
      {"Latin letters keep their order", "kA \"a, b\"", "a, b"},
      {"a line reads from the right: its last mark stands at the left", "kA \"a, b!\"", "!a, b"},
      {"an empty text is a text", "kA \"\"", ""},
  };
  for (const BytesCase& c : cases) {
    const runtime::Result<std::vector<textgen::TableText>> texts = textgen::readTexts(c.line, "t.txt");
    // ASSERT leaves the test here, because the lines below reach into the result, which holds no
    // texts after a failure. The cases after a failed one are then not run.
    ASSERT_TRUE(texts) << c.rule << ": " << texts.error();
    // Must hold before front() is called, which is undefined on an empty vector.
    ASSERT_EQ(texts->size(), 1u) << c.rule;
    EXPECT_EQ(texts->front().name, "kA") << c.rule;
    EXPECT_EQ(texts->front().gameBytes, c.bytes) << c.rule;
  }
}

TEST(TextTable, CommentsBlankLinesAndLineEndsAreSkippedButCounted) {
  // One table gathers the awkward input: a UTF-8 byte order mark before the first comment, CR LF
  // line ends, a tab instead of a blank after the name, and a last line without a line end.
  const runtime::Result<std::vector<textgen::TableText>> texts =
      textgen::readTexts("\xEF\xBB\xBF# a comment\r\n\r\n  # indented\r\nkA \"a\"\r\nkB\t\"b\"", "t.txt");
  ASSERT_TRUE(texts) << texts.error();
  ASSERT_EQ(texts->size(), 2u);
  EXPECT_EQ(texts->at(0).line, 4);
  // An exact comparison, so a carriage return left over from the line end would show here.
  EXPECT_EQ(texts->at(0).gameBytes, "a");
  EXPECT_EQ(texts->at(1).line, 5);
  EXPECT_EQ(texts->at(1).name, "kB");
}

// A table that must be refused, with its error. The text table and the topic table tests both use
// it, and both compare the message in full, so a change of wording in the tool has to be made here
// too.
struct ProblemCase {
  const char* rule;
  std::string table;
  std::string message;  // the whole error
};

TEST(TextTable, ABadTextIsNamedWithItsLine) {
  const ProblemCase cases[] = {
      {"a text is quoted", "kA hello",
       "t.txt:1: no text in double quotes; a text is a name and the text in double quotes"},
      {"the quote is closed", "kA \"hello", "t.txt:1: the text's closing double quote is missing"},
      {"nothing after the text", "kA \"a\" b", "t.txt:1: something follows the text's closing double quote"},
      {"a name before the text", "\"a\"",
       "t.txt:1: a text needs one name before it, made of letters, digits and _"},
      {"one name only", "kA kB \"a\"",
       "t.txt:1: a text needs one name before it, made of letters, digits and _"},
      {"a name C++ can take", "1st \"a\"",
       "t.txt:1: a text needs one name before it, made of letters, digits and _"},
      {"a character code page 862 has", "# x\nkA \"é\"",
       "t.txt:2: kA: the text has the character U+00E9, which code page 862 lacks"},
      {"UTF-8 only", "kA \"\xFF\"", "t.txt:1: kA: the text is not valid UTF-8"},
      {"each name once", "kA \"a\"\nkA \"b\"", "t.txt:2: kA is given twice (first on line 1)"},
  };
  for (const ProblemCase& c : cases) {
    const runtime::Result<std::vector<textgen::TableText>> texts = textgen::readTexts(c.table, "t.txt");
    // error() has a meaning only for a failed result, so a table that is wrongly accepted ends the
    // test before the message is compared.
    ASSERT_FALSE(texts) << c.rule;
    EXPECT_EQ(texts.error(), c.message) << c.rule;
  }
}

TEST(TopicTable, ARowIsAStemACountARoundAColourAndAName) {
  const runtime::Result<std::vector<textgen::TopicRow>> topics = textgen::readTopics(
      "# stem questions round colour name\nbrachot 40 text 40 \"ברכות\"\nsites  20\tmap 13 \"מקומות בארץ\"\n",
      "t.txt");
  ASSERT_TRUE(topics) << topics.error();
  ASSERT_EQ(topics->size(), 2u);
  const textgen::TopicRow& text = topics->at(0);
  // The stem sits in the name field of the row's text and the quoted menu name in its gameBytes,
  // so a topic's name goes through the same conversion as the texts above.
  EXPECT_EQ(text.name.name, "brachot");
  EXPECT_EQ(text.questionCount, 40);
  EXPECT_FALSE(text.map);
  EXPECT_EQ(text.menuColour, 40);
  EXPECT_EQ(text.name.gameBytes, "\x9A\x85\x8B\x98\x81");
  const textgen::TopicRow& map = topics->at(1);
  EXPECT_EQ(map.name.line, 3);
  EXPECT_EQ(map.name.name, "sites");
  EXPECT_EQ(map.questionCount, 20);
  EXPECT_TRUE(map.map);
  EXPECT_EQ(map.menuColour, 13);
  // With two words the whole line is turned round, not each word in its place: the second word's
  // four bytes come first, then the blank, then the first word's six.
  EXPECT_EQ(map.name.gameBytes, "\x95\x98\x80\x81 \x9A\x85\x8E\x85\x97\x8E");
}

TEST(TopicTable, ABadRowIsNamedWithItsLine) {
  const ProblemCase cases[] = {
      {"four words before the name", "brachot 40 text \"a\"",
       "t.txt:1: a topic is its stem, questions, round and colour, then its name in double quotes (3 words "
       "before the name)"},
      {"the name is quoted", "brachot 40 text 40 a",
       "t.txt:1: no text in double quotes; a topic is its stem, questions, round, colour and its name in "
       "double "
       "quotes"},
      {"the stem starts the line", "  brachot 40 text 40 \"a\"",
       "t.txt:1: a topic's line starts with its stem"},
      {"a stem is lowercase", "Brachot 40 text 40 \"a\"",
       "t.txt:1: the stem \"Brachot\" is not lowercase letters and digits"},
      {"a stem has no dot", "brachot.trv 40 text 40 \"a\"",
       "t.txt:1: the stem \"brachot.trv\" is not lowercase letters and digits"},
      {"at least one question", "brachot 0 text 40 \"a\"",
       "t.txt:1: brachot: the question count \"0\" is not a number 1 to 32767"},
      {"a count is a whole number", "brachot 4x text 40 \"a\"",
       "t.txt:1: brachot: the question count \"4x\" is not a number 1 to 32767"},
      {"a count fits the game's numbers", "brachot 32768 text 40 \"a\"",
       "t.txt:1: brachot: the question count \"32768\" is not a number 1 to 32767"},
      {"a round is text or map", "brachot 40 quiz 40 \"a\"",
       "t.txt:1: brachot: the round \"quiz\" is neither text nor map"},
      {"a colour is a palette index", "brachot 40 text 256 \"a\"",
       "t.txt:1: brachot: the colour \"256\" is not a number 0 to 255"},
      {"each stem once", "a 1 text 1 \"a\"\n\na 1 map 1 \"b\"",
       "t.txt:3: a is given twice (first on line 1)"},
      {"the name converts", "a 1 text 1 \"\xD6\xB0\"",
       "t.txt:1: a: the text has the character U+05B0, which code page 862 lacks (no vowel points or "
       "cantillation)"},
      {"at least one topic", "# only a comment\n", "t.txt: holds no topic"},
  };
  for (const ProblemCase& c : cases) {
    const runtime::Result<std::vector<textgen::TopicRow>> topics = textgen::readTopics(c.table, "t.txt");
    // As in the text table test, a table that is accepted has no error to compare.
    ASSERT_FALSE(topics) << c.rule;
    EXPECT_EQ(topics.error(), c.message) << c.rule;
  }
}

// The content of a check file and the problems it must give, in order. An empty list means that
// the check passes.
struct CheckCase {
  const char* rule;
  std::string check;
  std::vector<std::string> problems;
};

TEST(TextCheck, EachRecordedTextMustGiveItsBytes) {
  const runtime::Result<std::vector<textgen::TableText>> texts =
      textgen::readTexts("kA \"שלום\"\nkB \"ab\"\n", "texts.txt");
  ASSERT_TRUE(texts) << texts.error();
  const CheckCase cases[] = {
      {"the bytes it gives", "# bytes\nkA 8d858c99\nkB 6162\n", {}},
      {"a text with no record is not checked", "kB 6162\n", {}},
      {"other bytes name the text",
       "kA 8d858c99\nkB 6163\n",
       {"texts.txt:2: kB gives the bytes 6162, but texts.check line 2 records 6163"}},
      {"a record of a text the table lacks",
       "kC 61\n",
       {"texts.check:1: kC is recorded, but texts.txt has no text of that name"}},
      {"a record is a name and hex", "kA\n", {"texts.check:1: a record is a name and its bytes in hex"}},
      {"nothing after the hex",
       "kA 8d858c99 x\n",
       {"texts.check:1: a record is a name and its bytes in hex"}},
      {"lowercase hex", "kA 8D858C99\n", {"texts.check:1: kA: \"8D858C99\" is not bytes in lowercase hex"}},
      {"whole bytes", "kB 616\n", {"texts.check:1: kB: \"616\" is not bytes in lowercase hex"}},
      {"each name once", "kB 6162\nkB 6162\n", {"texts.check:2: kB is recorded twice (first on line 1)"}},
      {"every problem, one line each",
       "kA 00\nkB 00\n",
       {"texts.txt:1: kA gives the bytes 8d858c99, but texts.check line 1 records 00",
        "texts.txt:2: kB gives the bytes 6162, but texts.check line 2 records 00"}},
  };
  for (const CheckCase& c : cases) {
    // The file names are only labels for the messages here, since both contents are passed in as
    // text. The whole lists are compared, so an extra problem or another order fails too.
    EXPECT_EQ(textgen::checkBytes(*texts, c.check, "texts.check", "texts.txt"), c.problems) << c.rule;
  }
}

// Bytes and the C++ literal that must stand for them. The expected literals are raw strings, so
// their backslashes and quotes are the very characters that go into the generated source.
struct LiteralCase {
  const char* rule;
  std::string bytes;
  std::string literal;  // as the C++ source holds it
};

// A hex escape in C++ has no fixed length: it takes every hex digit that follows. Written in one
// piece, 8A followed by "a1" would read as the single escape \x8Aa1, which does not fit a char.
// Closing the literal and opening another ends the escape, and the compiler joins the two again.
// Only the character right after an escape matters, so the 1 after the a needs no further split,
// and neither does a g, a blank or the backslash of another escape.
TEST(TextSource, ALiteralHoldsExactlyTheBytes) {
  const LiteralCase cases[] = {
      {"printable ASCII as it is", "ab c", R"("ab c")"},
      {"other bytes as hex escapes", "\x8A\x8C \x99", R"("\x8A\x8C \x99")"},
      {"a hex digit after an escape opens a new literal",
       "\x8A"
       "a1\x80"
       "F",
       R"("\x8A" "a1\x80" "F")"},
      {"a letter that is no hex digit needs none", "\x8Ag", R"("\x8Ag")"},
      {"quotes and backslashes are escaped", "\"a\\", R"("\"a\\")"},
      {"control characters are escaped", "\r\n", R"("\x0D\x0A")"},
  };
  for (const LiteralCase& c : cases) EXPECT_EQ(textgen::cppLiteral(c.bytes), c.literal) << c.rule;
}

// Fixes the generated source to the character, since other code includes it and has to compile
// with it. The original text follows as a comment in its readable order, because the escaped bytes
// cannot be read by eye.
TEST(TextSource, TheTablesBecomeConstantsThatKeepTheirSources) {
  const runtime::Result<std::vector<textgen::TableText>> texts =
      textgen::readTexts("kHello \"שלום\"", "t.txt");
  ASSERT_TRUE(texts) << texts.error();
  // The path in the heading comes from this argument, not from the name given to readTexts, which
  // was t.txt.
  EXPECT_EQ(textgen::textsSource(*texts, "src/game/t.txt"),
            "// Written by chidon-textgen from src/game/t.txt; edit that file, not this one.\n"
            "inline constexpr std::string_view kHello = \"\\x8D\\x85\\x8C\\x99\";  // \"שלום\"\n");

  const runtime::Result<std::vector<textgen::TopicRow>> topics =
      textgen::readTopics("sites 20 map 13 \"ים\"", "t.txt");
  ASSERT_TRUE(topics) << topics.error();
  // A topic becomes one braced initializer with a comma after it, so the output is a list of
  // elements to be included inside an array and does not compile alone. The word map of the table
  // turns into RoundKind::Map.
  EXPECT_EQ(textgen::topicsSource(*topics, "src/files/t.txt"),
            "// Written by chidon-textgen from src/files/t.txt; edit that file, not this one.\n"
            "{.fileStem = \"sites\", .questionCount = 20, .round = RoundKind::Map, .menuColour = 13, "
            ".menuText = \"\\x8D\\x89\"},  // \"ים\"\n");
}

// One run of the program: the two files it is given, the exit code, and a piece of what it must
// say.
struct RunCase {
  const char* rule;
  std::string table;
  std::string check;
  int exitCode;
  std::string said;  // the standard error holds this
};

// The tool as the build runs it: it writes nothing unless the whole table converts and checks out.
TEST(TextGenerator, StopsTheBuildNamingTheText) {
  // The command below changes directory before it starts the program, so a relative path here
  // would be looked for in the temporary directory.
  const std::string program = fixtures::toolProgram("chidon-textgen");
  const RunCase cases[] = {
      {"a table that checks out is written", "kA \"שלום\"\n", "kA 8d858c99\n", 0, ""},
      {"a text that gives other bytes", "kA \"שלום\"\n", "kA 8d858c98\n", 1,
       "chidon-textgen: texts.txt:1: kA gives the bytes 8d858c99, but"},
      {"a table that does not convert", "kA \"é\"\n", "", 1, "chidon-textgen: texts.txt:1: kA: the text has"},
  };
  for (const RunCase& c : cases) {
    // Made anew for each case: an out/texts.inc left by the case that succeeds would spoil the
    // check that a failing run writes nothing.
    const fixtures::TempDir dir("textgen");
    const std::filesystem::path at(dir.path());
    fixtures::writeFile(at / "texts.txt", c.table);
    fixtures::writeFile(at / "texts.check", c.check);
    // Running inside the directory keeps the names short, so messages start with texts.txt and not
    // with a path that changes from run to run. The test makes no out directory, which leaves that
    // to the tool. Standard error goes to a file because std::system hands back only a status.
    const std::string command =
        "cd " + dir.path() + " && " + program + " texts texts.txt texts.check out/texts.inc 2>errors.txt";
    const int status = std::system(command.c_str());
    // The status is in the form wait() uses, and the exit code may be taken from it only when the
    // shell ended normally.
    ASSERT_TRUE(WIFEXITED(status)) << c.rule;
    EXPECT_EQ(WEXITSTATUS(status), c.exitCode) << c.rule;
    // Looks for a part of the output only, since the full wording is already held by the tests
    // above.
    EXPECT_NE(fixtures::readFile(at / "errors.txt").find(c.said), std::string::npos)
        << c.rule << ": " << fixtures::readFile(at / "errors.txt");
    // Tests both directions: the file must be there after exit code 0 and must not be there after
    // any other.
    EXPECT_EQ(std::filesystem::exists(at / "out" / "texts.inc"), c.exitCode == 0) << c.rule;
  }
  // Two arguments where the runs above pass four. A bad command line gives 2, which keeps it apart
  // from the 1 of a table at fault.
  const int usage = std::system((program + " texts only-two >/dev/null 2>&1").c_str());
  ASSERT_TRUE(WIFEXITED(usage));
  EXPECT_EQ(WEXITSTATUS(usage), 2) << "a bad command line";
}

}  // namespace

}  // namespace chidon
