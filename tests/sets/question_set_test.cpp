// The question set file: its headers, sections and settings, each trap a teacher meets said at its line
// in line order, and the set turned into the game's files.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>

#include "files/quiz.h"
#include "hebrew/hebrew_text.h"
#include "sets/map_projection.h"
#include "sets/question_set.h"
#include "sets/set_conversion.h"
#include "sets/source_conversion.h"

namespace chidon {

namespace {

// A right question of a text topic and one of a map topic.
const std::string kQuestion = "? מי נובח?\n* כלב\n- חתול\n- פרה\n- סוס\n";
// The right answer stands second here and first in kQuestion, so the two blocks cover both places.
// The question has 16 characters, within the 20 a map question may have.
const std::string kPlaceQuestion =
    "? איזו עיר מסומנת?\n@ 31.778, 35.235\n- חברון\n* ירושלים\n- רמלה\n- עכו\n";

// A set of one text topic holding block (lines 2 on).
std::string topicWith(const std::string& block) {
  return "[topic] בעלי חיים\n" + block;
}
// A set of one map topic holding block (lines 2 on).
std::string mapWith(const std::string& block) {
  return "[map] ערים\n" + block;
}

std::string allLines(const std::vector<sets::SetProblem>& problems) {
  // Goes into the failure messages, so that a failing case shows what the reader said instead of
  // what was expected.
  std::string lines;
  for (const sets::SetProblem& problem : problems) lines += sets::englishLine("set", problem) + "\n";
  return lines;
}

// The place at the centre of a screen pixel, as "LAT, LON" to three decimals.
std::string placeAt(int x, int y) {
  // The centre lies as far from the pixel's edges as a point can, which leaves the rounding to
  // three decimals the most room before the place would fall into a neighbouring pixel.
  const sets::LatLon place = sets::pixelCentre({x, y});
  char text[64];
  std::snprintf(text, sizeof text, "%.3f, %.3f", place.latitude, place.longitude);
  return text;
}

// One faulty set and the problem it must raise. The text in said is a part of the English line, so
// a case need quote no more than what sets its problem apart.
struct ProblemCase {
  const char* rule;
  std::string set;
  int line;              // where it is said (0: the file as a whole)
  std::string said;      // in its English line
  bool warning = false;  // only a warning: the set plays all the same
};

// Each problem of a case is found at its line; a warning alone leaves the set playable.
void expectSaid(const std::vector<ProblemCase>& cases) {
  // Takes each set through readQuestionSet alone; no game files are made. A set may raise further
  // problems besides the one its case names.
  for (const ProblemCase& c : cases) {
    const sets::QuestionSet set = sets::readQuestionSet(c.set);
    // Line and text must match in the same problem: the right words at another line do not count.
    const auto found =
        std::find_if(set.problems.begin(), set.problems.end(), [&c](const sets::SetProblem& p) {
          return p.line == c.line && sets::englishLine("set", p).find(c.said) != std::string::npos;
        });
    // An ASSERT returns from this helper, not from the test that called it: the remaining cases of
    // this list are skipped, while the caller goes on. It has to stop here because found is
    // dereferenced next.
    ASSERT_NE(found, set.problems.end()) << c.rule << ": said instead:\n" << allLines(set.problems);
    EXPECT_EQ(found->isWarning(), c.warning) << c.rule;
    // For a warning this also proves that the set has no real error beside it; for an error it
    // proves that the set is refused.
    EXPECT_EQ(set.playable(), c.warning) << c.rule << ":\n" << allLines(set.problems);
  }
}

TEST(QuestionSet, HeadersAndSectionsInEitherLanguage) {
  // The headers come in Hebrew, in Hebrew with the brackets turned round, and in English with a
  // capital letter. The first topic holds two questions parted by a blank line, which must be read
  // as two and not as one broken question.
  const sets::QuestionSet set = sets::readQuestionSet(
      "# a comment first, and blank lines\n\n"
      "[הגדרות]\nשניות = 15\n"
      "[הוראות]\nשורה אחת\n"
      "[נושא] בעלי חיים\n" +
      kQuestion + "\n" + kQuestion + "]מפה[ ערים\n" + kPlaceQuestion + "[Topic] צבעים\n" + kQuestion);
  // Ends the test before the topics are indexed, and lists what was found wrong.
  ASSERT_TRUE(set.playable()) << allLines(set.problems);
  ASSERT_EQ(set.topics.size(), 3u);
  EXPECT_EQ(set.topics[0].name, "בעלי חיים");
  EXPECT_FALSE(set.topics[0].map);
  EXPECT_EQ(set.topics[0].questions.size(), 2u);
  EXPECT_EQ(set.topics[1].name, "ערים") << "brackets as a right-to-left editor shows them";
  EXPECT_TRUE(set.topics[1].map);
  ASSERT_TRUE(set.topics[1].questions[0].place);
  // Counted in the text above: six lines up to the instructions, the first topic's header on 7,
  // its questions on 8 to 12 and 14 to 18, the map's header on 19 and its question on 20 to 25.
  EXPECT_EQ(set.topics[2].line, 26);
  EXPECT_EQ(set.settings.seconds, 15);
  // Instructions are optional in a set, so their presence is checked before they are dereferenced.
  ASSERT_TRUE(set.instructions);
  ASSERT_EQ(set.instructions->lines.size(), 1u);
  EXPECT_EQ(set.instructions->lines[0].text, "שורה אחת");
}

TEST(QuestionSet, WhatAnEditorMaySaveIsAccepted) {
  // The length cases sit exactly on the limits: 35 and 28 characters for a text topic's question
  // and answer, 20 and 15 for a map's, 15 for a topic's name. The tests further down take each of
  // them one character further and expect an error. If a limit changes, both sides have to move.
  const struct {
    const char* rule;
    std::string set;
  } cases[] = {
      {"a byte order mark", "\xEF\xBB\xBF" + topicWith(kQuestion)},
      {"CR LF line ends", "[topic] א\r\n? מי?\r\n* כן\r\n- לא\r\n- אולי\r\n- אף פעם\r\n"},
      {"blank lines at the end", topicWith(kQuestion) + "\n\n\n"},
      {"no line end at the end", topicWith(kQuestion.substr(0, kQuestion.size() - 1))},
      {"comments inside a question", "[topic] א\n? מי?\n# a note\n* כן\n- לא\n- אולי\n- אף פעם\n"},
      {"a question of 35 characters",
       topicWith("? " + std::string(35, 'q') + "\n* כן\n- לא\n- אולי\n- אף\n")},
      {"an answer of 28 characters",
       topicWith("? מי?\n* " + std::string(28, 'a') + "\n- לא\n- אולי\n- אף\n")},
      {"a map question of 20 and an answer of 15",
       mapWith("? " + std::string(20, 'q') + "\n@ 31.778, 35.235\n* " + std::string(15, 'a') +
               "\n- ב\n- ג\n- ד\n")},
      {"a topic name of 15 characters", "[topic] " + std::string(15, 'n') + "\n" + kQuestion},
      {"an abbreviation keeps its plain letter", topicWith("? מי היה ח\"כ?\n* כן\n- לא\n- אולי\n- אף פעם\n")},
  };
  for (const auto& c : cases) {
    const sets::QuestionSet set = sets::readQuestionSet(c.set);
    // Stricter than playable alone: a warning would leave the set playable but still fails here.
    // That matters for the abbreviation, whose last letter is a plain one where an ordinary word
    // would be warned about.
    EXPECT_TRUE(set.playable() && set.problems.empty()) << c.rule << ":\n" << allLines(set.problems);
    EXPECT_EQ(set.topics.size(), 1u) << c.rule;
  }
}

TEST(QuestionSet, HeadersAndSectionsThatAreWrongAreSaidAtTheirLine) {
  std::string fiveTopics;
  for (int n = 1; n <= 5; ++n)
    fiveTopics += "[topic] נושא " + std::string(1, static_cast<char>('a' + n)) + "\n" + kQuestion;
  // A problem is said where the teacher has to look: a repeated section or topic name at its
  // second header, a missing question at its topic's header, a missing place at the question. A
  // set without a topic has no such line and uses 0.
  expectSaid({
      {"text before the first header", "hello\n" + topicWith(kQuestion), 1,
       "only comments and blank lines stand before"},
      {"an unknown header", topicWith(kQuestion) + "[question] x\n", 7, "unknown header \"[question]\""},
      {"no topic at all", "# nothing\n", 0, "the set has no topic"},
      {"a topic without its name", "[topic]\n" + kQuestion, 1, "a topic's header names it"},
      {"a topic without questions", "[topic] ריק\n\n[topic] מלא\n" + kQuestion, 1,
       "the topic \"ריק\" has no question"},
      {"a fifth topic", fiveTopics, 25, "a topic past the menu's 4; the menu holds 4 (keys 1 to 4)"},
      {"two topics of one name", topicWith(kQuestion) + topicWith(kQuestion), 7,
       "two topics are named \"בעלי חיים\""},
      {"a topic name longer than the menu's panel", "[topic] " + std::string(16, 'n') + "\n" + kQuestion, 1,
       "the topic's name has 16 characters; the menu shows 15"},
      {"a section twice", "[settings]\nseconds = 5\n[settings]\n" + topicWith(kQuestion), 3,
       "a second \"[settings]\" section; a set has one, the first is on line 1"},
      {"a section with a name", "[instructions] שלום\nא\n" + topicWith(kQuestion), 1,
       "\"[instructions]\" stands alone on its line"},
      {"a place in a text topic", topicWith("? מי?\n@ 31.7, 35.2\n* כן\n- לא\n- אולי\n- אף\n"), 3,
       "an \"@ LAT, LON\" line belongs to a map topic"},
      {"a map question without its place", mapWith(kQuestion), 2,
       "a map question needs an \"@ LAT, LON\" line"},
      {"not UTF-8", topicWith(kQuestion) + "? \xE0\xE1\n", 7, "the file is not UTF-8 text"},
  });
}

TEST(QuestionSet, SettingsAreReadInEitherLanguage) {
  // An empty optional means that the set leaves the setting out. Each case gives one setting and
  // expects the other to stay empty, so a value read into the wrong setting would show.
  const struct {
    const char* rule;
    std::string line;
    std::optional<int> seconds;
    std::optional<bool> showAnswer;
  } cases[] = {
      {"the fewest seconds", "seconds = 1", 1, std::nullopt},
      {"the most seconds", "seconds=60", 60, std::nullopt},
      {"seconds in Hebrew", "שניות = 15", 15, std::nullopt},
      {"show the answer", "show-answer = yes", std::nullopt, true},
      {"do not show it, in Hebrew", "הצג תשובה = לא", std::nullopt, false},
      {"any letter case", "Show-Answer = NO", std::nullopt, false},
      {"yes in Hebrew", "show answer = כן", std::nullopt, true},
  };
  for (const auto& c : cases) {
    const sets::QuestionSet set =
        sets::readQuestionSet("[settings]\n" + c.line + "\n" + topicWith(kQuestion));
    ASSERT_TRUE(set.playable()) << c.rule << ":\n" << allLines(set.problems);
    EXPECT_EQ(set.settings.seconds, c.seconds) << c.rule;
    EXPECT_EQ(set.settings.showAnswer, c.showAnswer) << c.rule;
  }
  const auto settings = [](const std::string& lines) {
    return "[settings]\n" + lines + topicWith(kQuestion);
  };
  // 0 and 61 lie just outside the range whose ends, 1 and 60, are accepted above. The repeated
  // setting is written once in English and once in Hebrew: both names stand for one setting, and
  // the message quotes the name used the second time.
  expectSaid({
      {"no seconds at all", settings("seconds = 0\n"), 2,
       "seconds is a whole number from 1 to 60, not \"0\""},
      {"more than a minute", settings("seconds = 61\n"), 2, "not \"61\""},
      {"seconds in words", settings("seconds = ten\n"), 2, "not \"ten\""},
      {"a setting without its equals sign", settings("seconds 15\n"), 2, "a setting is \"KEY = VALUE\""},
      {"an unknown setting", settings("colour = red\n"), 2, "unknown setting \"colour\""},
      {"neither yes nor no", settings("show-answer = maybe\n"), 2, "show-answer is yes or no"},
      {"a setting twice", settings("seconds = 5\nשניות = 6\n"), 3,
       "\"שניות\" is set a second time; the first is on line 2"},
  });
}

TEST(QuestionSet, EachTrapIsSaidAtItsLineWithItsFix) {
  const std::string answers = "* כן\n- לא\n- אולי\n- אף פעם\n";
  const auto question = [&answers](const std::string& text) {
    return topicWith("? " + text + "\n" + answers);
  };
  expectSaid({
      {"a blank line inside a question", topicWith("? מי נובח?\n* כלב\n\n- חתול\n- פרה\n- סוס\n"), 4,
       "a blank line inside a question"},
      {"Hebrew typed in visual order", question("מי אמר םולש?"), 2, "the word םולש looks typed backwards",
       true},
      {"a plain letter at a word's end", question("מה אוכלים? לחמ"), 2,
       "the word לחמ ends in מ, which at the end of a word is written ם", true},
      {"a plain tsadi at a word's end", question("איפה הארצ?"), 2,
       "the word הארצ ends in צ, which at the end", true},
      {"a final letter inside a word", question("מי שםר?"), 2,
       "the word שםר has the final letter ם inside it; write מ", true},
      {"two equal answers", topicWith("? מי?\n* כלב\n- חתול\n- חתול\n- סוס\n"), 5,
       "answers 2 and 3 are the same"},
      {"a question of 36 characters", question(std::string(36, 'q')), 2,
       "the question has 36 characters; at most 35 fit"},
      {"an answer of 29 characters", topicWith("? מי?\n* " + std::string(29, 'a') + "\n- לא\n- אולי\n- אף\n"),
       3, "the answer has 29 characters; at most 28 fit"},
      {"a map question of 21 characters",
       mapWith("? " + std::string(21, 'q') + "\n@ 31.778, 35.235\n* א\n- ב\n- ג\n- ד\n"), 2,
       "at most 20 fit"},
      {"a map answer of 16 characters",
       mapWith("? איפה?\n@ 31.778, 35.235\n* " + std::string(16, 'a') + "\n- ב\n- ג\n- ד\n"), 4,
       "at most 15 fit"},
      {"typographic quotes", question("מה פירוש \u201Cשבת\u201D?"), 2,
       "typographic quotes from a word processor, which the game's font lacks; write \" or ' instead"},
      {"a long dash", question("מי \u2013 ומתי?"), 2,
       "a long dash from a word processor, which the game's font lacks; write -"},
      {"an ellipsis", question("ומה אז\u2026?"), 2,
       "an ellipsis character, which the game's font lacks; write ..."},
      {"a direction mark pasted from the web", question("מי\u200F?"), 2, "invisible direction marks"},
      {"the maqaf", question("בית\u05BEספר?"), 2,
       "the Hebrew hyphen maqaf, which the game's font lacks; write -"},
      {"gershayim", question("מה זה תנ\u05F4ך?"), 2, "the Hebrew geresh or gershayim character"},
      {"vowel points", question("מי אמר שָׁלוֹם?"), 2, "vowel points and cantillation marks are removed", true},
      {"a character the font lacks", question("מה זה \u20AC?"), 2, "the character \u20AC (U+20AC)"},
      {"a tab", question("מי\tאמר?"), 2, "a tab or another control character"},
      {"a place off the map", mapWith("? איפה?\n@ 30.05, 31.23\n* א\n- ב\n- ג\n- ד\n"), 3,
       "the place 30.05, 31.23 lies off the map, which shows latitudes 2"},
      {"a place whose numbers look swapped", mapWith("? איפה?\n@ 35.235, 31.778\n* א\n- ב\n- ג\n- ד\n"), 3,
       "the two numbers look swapped: the latitude comes first, \"@ 31.778, 35.235\""},
      {"a place under the answers' box", mapWith("? איפה?\n@ " + placeAt(158, 80) + "\n* א\n- ב\n- ג\n- ד\n"),
       3, "would be hidden under the box of the answers"},
      {"a place under the question's strip",
       mapWith("? איפה?\n@ " + placeAt(155, 50) + "\n* א\n- ב\n- ג\n- ד\n"), 3,
       "would be hidden under the strip of the question"},
      {"a place that is no two numbers", mapWith("? איפה?\n@ 31.7 35.2\n* א\n- ב\n- ג\n- ד\n"), 3,
       "the place must be two decimal numbers"},
  });
}

TEST(QuestionSet, EveryBadCharacterOfATextIsSaidInOnePass) {
  // Four characters that the font lacks, of three kinds: two curly quotes, a dash and an ellipsis.
  // A reader that stopped at the first would make the teacher mend and reopen the file once for
  // each kind.
  const sets::QuestionSet set =
      sets::readQuestionSet(topicWith("? \u201Cמי\u201D \u2013 ומתי\u2026?\n* כן\n- לא\n- אולי\n- אף פעם\n"));
  std::set<std::string> said;
  for (const sets::SetProblem& problem : set.problems) {
    EXPECT_EQ(problem.line, 2) << sets::englishLine("set", problem);
    // The first 40 bytes of the message are enough to tell the kinds apart, and the set holds
    // equal openings once, so its size is the number of kinds said.
    said.insert(sets::problemText(problem, sets::Language::English).substr(0, 40));
  }
  EXPECT_EQ(said.size(), 3u) << "the quotes, the dash and the ellipsis, each once:\n"
                             << allLines(set.problems);
}

TEST(QuestionSet, ProblemsAreSaidInLineOrderAndVowelPointsAreTakenOut) {
  const sets::QuestionSet set = sets::readQuestionSet(
      "[settings]\nseconds = 0\n[topic] א\n? מי?\n* כלב\n- כלב\n- ב\n- ג\n\n? שָׁלוֹם?\n* א\n- ב\n- ג\n- "
      "ד\n\nhello\n");
  std::vector<int> lines;
  for (const sets::SetProblem& problem : set.problems) lines.push_back(problem.line);
  // Several problems may share a line: is_sorted accepts equal neighbours.
  EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end())) << allLines(set.problems);
  EXPECT_EQ(lines.front(), 2) << allLines(set.problems);
  ASSERT_EQ(set.topics.size(), 1u);
  // The text on the last line stands after a blank line, so it counts as a third question, though
  // a faulty one.
  ASSERT_EQ(set.topics[0].questions.size(), 3u);
  EXPECT_EQ(set.topics[0].questions[1].text, "שלום?") << "the question as the game shows it";
}

// The instructions file's rows, as the viewer reads them: one a line.
std::vector<std::string> rowsOf(const std::string& file) {
  std::vector<std::string> rows;
  // Each row must end in CR LF, the last one too, because start steps over those two bytes. With
  // "a\r\nb\r\n" end is 1 and then 4, start goes from 0 to 3 to 6, the file's size, and the loop
  // ends with two rows. Two line ends in a row give an empty row.
  for (std::size_t start = 0; start < file.size();) {
    const std::size_t end = file.find("\r\n", start);
    rows.push_back(file.substr(start, end - start));
    start = end + 2;
  }
  return rows;
}

TEST(QuestionSet, InstructionsArePlacedOnTheRowsTheViewerShowsReadably) {
  // The empty line between the letters is part of the instructions and takes up a row of its own,
  // unlike the rows that are left out for their colour.
  const sets::OpenedSet opened =
      sets::openQuestionSet("[instructions]\nא\n\nב\nתנ\"ך\n" + topicWith(kQuestion));
  ASSERT_TRUE(opened.playable()) << allLines(opened.problems);
  const std::vector<std::string> rows = rowsOf(opened.files.at("start.txt"));
  // Rows 1 and 4 would show in dark blue and dark red: the lines go on rows 2, 3 (empty), 5 and 6.
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[0], "");
  // 78 spaces and one letter make 79 columns, the widest line allowed, so the letter stands at the
  // right edge as Hebrew needs.
  EXPECT_EQ(rows[1], "\"" + std::string(78, ' ') + "\x80\"");
  EXPECT_EQ(rows[2], "");
  EXPECT_EQ(rows[3], "");
  EXPECT_EQ(rows[4], "\"" + std::string(78, ' ') + "\x81\"");
  // Again 79 columns: 75 no-break spaces and four characters. The word is stored from left to
  // right as the screen shows it, its last letter first. The row has no enclosing quotes, as it
  // holds a quote itself.
  EXPECT_EQ(rows[5], std::string(75, '\xFF') + "\x8A\"\x90\x9A")
      << "a double quote: set right by no-break spaces";

  std::string lines;
  // One line more than fits. Line n of the instructions is line n + 1 of the set, after the
  // header, so the first line too many is on readableInstructionRows() + 2. The message expected
  // below spells out 18 and 19 and has to change along with the row count.
  for (int n = 1; n <= sets::readableInstructionRows() + 1; ++n) lines += "שורה " + std::to_string(n) + "\n";
  expectSaid({
      {"one line more than the screen's readable rows", "[instructions]\n" + lines + topicWith(kQuestion),
       sets::readableInstructionRows() + 2, "the instructions have 19 lines; the screen shows 18"},
      {"a line wider than the screen",
       "[instructions]\n" + std::string(80, 'a') + "\n" + topicWith(kQuestion), 2,
       "the line has 80 characters; at most 79"},
      {"empty instructions", "[instructions]\n\n" + topicWith(kQuestion), 1, "the instructions are empty"},
  });
}

TEST(QuestionSet, InstructionsMadeFromTheSetNameItsTopicsAndSeconds) {
  // The most a set can ask of them: four topics with the longest names, one with a comma and one with
  // a double quote, a map topic, the answer shown, the fewest and the most seconds.
  for (const int seconds : {1, 60}) {
    // The set has no instructions section, so start.txt has to be made from the settings and the
    // topics.
    std::string set = "[settings]\nseconds = " + std::to_string(seconds) + "\nshow-answer = yes\n";
    // These names and the two added below have 15 characters each, the most that the menu shows.
    // The comma and the double quote are in them because both have a meaning of their own in the
    // game's files.
    for (const char* topic : {"[topic] אאאא, בבבבב גגג\n", "[topic] התנ\"ך והמשנה עד\n"})
      set += topic + kQuestion;
    set += "[map] מקומות בארץ ישר\n" + kPlaceQuestion;
    set += "[topic] דדדד הההה ווווו\n" + kQuestion;
    const sets::OpenedSet opened = sets::openQuestionSet(set);
    ASSERT_TRUE(opened.playable()) << allLines(opened.problems);
    const std::string& start = opened.files.at("start.txt");
    for (const sets::SetTopic& topic : opened.set.topics) {
      // Searches the file's bytes for the name in the game's own encoding. The name has to stand
      // there in one piece: one broken over two rows, or with its quote altered, would not be
      // found.
      EXPECT_NE(start.find(*hebrew::toGameText(topic.name)), std::string::npos) << topic.name;
    }
    // One second is written out in words, while 60 appears as digits.
    const std::string secondsText = seconds == 1 ? *hebrew::toGameText("שנייה אחת") : std::to_string(seconds);
    EXPECT_NE(start.find(secondsText), std::string::npos) << seconds;
    EXPECT_NE(start.find(*hebrew::toGameText("התשובה הנכונה מסומנת")), std::string::npos);
  }
}

TEST(QuestionSet, ASetBecomesTheGameFilesOfItsTopicsAndRules) {
  // The second question has a comma in its text and its right answer in second place, so the
  // conversion has to keep the comma inside the field and cannot take the first answer for the
  // right one.
  const std::string block = kQuestion + "\n? מי, ומתי?\n- א\n* ב\n- ג\n- ד\n";
  const sets::OpenedSet opened =
      sets::openQuestionSet("[settings]\nseconds = 15\nshow-answer = yes\n[topic] בעלי חיים\n" + block +
                            "[map] ערים\n" + kPlaceQuestion);
  ASSERT_TRUE(opened.playable()) << allLines(opened.problems);
  // The extra parentheses keep the macro from splitting its arguments at the commas inside the
  // braces. The lambda is called on the spot and gathers the names alone, so a file too many fails
  // as well as one missing.
  EXPECT_EQ((std::set<std::string>{"quiz.txt", "start.txt", "topic1.trv", "topic2.trv"}), [&opened] {
    std::set<std::string> names;
    for (const auto& [name, bytes] : opened.files) names.insert(name);
    return names;
  }());
  // The first row holds the seconds, 1 for showing the answer and the number of topics. Each
  // further row holds a topic's kind, its number of questions, its file's name without the
  // extension and the name for the menu.
  EXPECT_EQ(opened.files.at("quiz.txt"), "15,1,2\r\ntext,2,topic1," + *hebrew::toGameText("בעלי חיים") +
                                             "\r\nmap,1,topic2," + *hebrew::toGameText("ערים") + "\r\n");
  // The data build's conversion, the same bytes.
  const sets::GameFileBytes built =
      sets::questionFileBytes(block, sets::topicFileOf("brachot", 2, RoundKind::Text));
  ASSERT_FALSE(sets::hasProblem(built.problems));
  EXPECT_EQ(opened.files.at("topic1.trv"), built.bytes);
  const sets::GameFileBytes map =
      sets::questionFileBytes(kPlaceQuestion, sets::topicFileOf("sites", 1, RoundKind::Map));
  EXPECT_EQ(opened.files.at("topic2.trv"), map.bytes);
  // A set with a problem gives no file.
  EXPECT_TRUE(sets::openQuestionSet(topicWith("? מי?\n* א\n")).files.empty());
}

TEST(SetMessages, EachIsWrittenInBothLanguagesWithTheSamePlaceholders) {
  const auto placeholders = [](std::string_view text) {
    std::multiset<char> found;
    // The bound is written as i + 2 < size because size() - 2 would wrap round for a text shorter
    // than two bytes. A placeholder is one character in braces: "{x}" gives x.
    for (std::size_t i = 0; i + 2 < text.size(); ++i) {
      if (text[i] == '{' && text[i + 2] == '}') found.insert(text[i + 1]);
    }
    return found;
  };
  // Walks the ids by number, so they have to follow one another without a gap from TheQuestion to
  // PlaceHidden. A message added after PlaceHidden is not checked until this end is moved.
  for (auto id = static_cast<std::uint16_t>(sets::MessageId::TheQuestion);
       id <= static_cast<std::uint16_t>(sets::MessageId::PlaceHidden); ++id) {
    const std::string_view english =
        sets::messageWording(static_cast<sets::MessageId>(id), sets::Language::English);
    const std::string_view hebrew =
        sets::messageWording(static_cast<sets::MessageId>(id), sets::Language::Hebrew);
    EXPECT_FALSE(english.empty() || hebrew.empty()) << english;
    const std::multiset<char> inEnglish = placeholders(english);
    const std::multiset<char> inHebrew = placeholders(hebrew);
    // The multisets become sets first: a language may repeat a value where its grammar needs it,
    // but both have to use the same ones.
    EXPECT_EQ(std::set<char>(inEnglish.begin(), inEnglish.end()),
              std::set<char>(inHebrew.begin(), inHebrew.end()))
        << english << " / " << hebrew;
    // toGameText gives no value for a text that it cannot put into the game's characters, so a
    // Hebrew wording with such a character fails here.
    EXPECT_TRUE(hebrew::toGameText(hebrew)) << "the window can show it: " << english;
  }
  // A phrase among the values is worded in the message's own language.
  sets::SetProblem problem;
  // Built by hand to pin down the whole line: the file, the line, the question and then the text.
  // The Hebrew line leaves out the file's name.
  problem.line = 12;
  problem.question = 3;
  problem.message = sets::MessageId::TextEmpty;
  // The value is a message id and not a finished string, so it is put into words only when the
  // line is written. One problem can therefore be said in both languages.
  problem.values = {sets::MessageId::TheAnswer};
  EXPECT_EQ(sets::englishLine("q.chidon", problem), "q.chidon:12: question 3: the answer is empty");
  EXPECT_EQ(sets::hebrewLine(problem), "שורה 12: שאלה 3: הטקסט של התשובה ריק");
  // The severity changes only the start of the English line; the first check above ran with the
  // default, which adds no prefix.
  problem.severity = sets::Severity::Warning;
  EXPECT_EQ(sets::englishLine("q.chidon", problem), "warning: q.chidon:12: question 3: the answer is empty");
}

}  // namespace

}  // namespace chidon
