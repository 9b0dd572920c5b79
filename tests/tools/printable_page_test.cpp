// chidon-data print: the page reads right to left, prints as it shows, runs no script, escapes every
// text, and holds every question of every topic with its answers in the game's order and the right one
// marked; read back from the page, the set comes out as it went in.

#include <gtest/gtest.h>

#include <regex>

#include "chidon-data/print.h"
#include "chidon-data/printable_page.h"
#include "fixtures/data_set.h"
#include "fixtures/tool_files.h"
#include "sets/question_source.h"

namespace chidon {

namespace {

namespace fs = std::filesystem;
using data::PrintedQuestion;
using data::PrintedSet;
using data::PrintedTopic;

// Turns the five character references back into their characters, so that texts read from the page
// can be compared with those that went in.
std::string unescaped(std::string text) {
  // The ampersand comes last: "&amp;lt;" stands for the text "&lt;", and decoding "&amp;" first
  // would leave "&lt;" to be decoded again into "<".
  const std::pair<const char*, const char*> references[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}};
  for (const auto& [reference, character] : references) {
    // The search goes on behind the one character just put in, so "&amp;amp;" becomes "&amp;" and
    // no further.
    for (std::size_t at = text.find(reference); at != std::string::npos; at = text.find(reference, at + 1))
      text.replace(at, std::string_view(reference).size(), character);
  }
  return text;
}

// The set as the page shows it: topics by their headings, questions, answers, which one is marked.
PrintedSet readBack(const std::string& page) {
  PrintedSet set;
  const std::regex title("<h1>(.*?)</h1>");
  std::smatch match;
  if (std::regex_search(page, match, title)) set.title = unescaped(match[1]);
  // One pattern with four alternatives, so the matches come in page order. Groups: 1 the topic's
  // name, 2 the paragraph that makes it a map topic, 3 the question, 4 and 5 the place, 6 the
  // right answer's class, 7 the answer's text, 8 its mark in words. The answer's text is matched
  // lazily, which keeps the mark out of group 7. A change to the page's markup or line breaks has
  // to be made here too.
  const std::regex part(
      "<h2>\\d+\\. (.*?)</h2>\n(<p class=\"kind\">)?|<p class=\"question\">(.*?)</p>\n|"
      "<p class=\"place\">קו רוחב (.*?), קו אורך (.*?)</p>\n|"
      "<li( class=\"right\")?>(.*?)( <span class=\"mark\">✔ התשובה הנכונה</span>)?</li>\n");
  std::size_t answer = 0;
  for (auto it = std::sregex_iterator(page.begin(), page.end(), part); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    if (m[1].matched) {
      set.topics.push_back({unescaped(m[1]), m[2].matched, {}});
    } else if (m[3].matched) {
      // Each piece belongs to the latest topic or question, which relies on the page putting a
      // heading before its questions and a question before its answers. The -1 means that no
      // answer is marked yet.
      set.topics.back().questions.push_back({unescaped(m[3]), {}, {}, -1});
      answer = 0;
    } else if (m[4].matched) {
      set.topics.back().questions.back().place = data::PrintedPlace{unescaped(m[4]), unescaped(m[5])};
    } else if (answer < 4) {
      PrintedQuestion& question = set.topics.back().questions.back();
      question.answers[answer] = unescaped(m[7]);
      // A right answer carries both its class and its mark in words, or neither.
      EXPECT_EQ(m[6].matched, m[8].matched) << m.str();
      // A second marked answer turns the index into -2, which no answer has: marks on answers 1
      // and 3 take it from -1 to 1 to -2. A question marked twice thus never equals one marked
      // once.
      if (m[6].matched) question.right = question.right == -1 ? static_cast<int>(answer) : -2;
      ++answer;
    }
  }
  return set;
}

// Writes the whole set as lines of text, so that one comparison covers names, kinds, places,
// answers and marks, and a failure shows the lines that differ. A `right` of -1 or -2 gives four
// "- " lines and no "* ".
std::string described(const PrintedSet& set) {
  std::string out = "title " + set.title + "\n";
  for (const PrintedTopic& topic : set.topics) {
    out += (topic.map ? "map " : "topic ") + topic.name + "\n";
    for (const PrintedQuestion& question : topic.questions) {
      out += "  ? " + question.text + "\n";
      if (question.place) out += "  @ " + question.place->latitude + ", " + question.place->longitude + "\n";
      for (std::size_t k = 0; k < 4; ++k)
        out += std::string("  ") + (static_cast<int>(k) == question.right ? "* " : "- ") +
               question.answers[k] + "\n";
    }
  }
  return out;
}

TEST(PrintablePage, TheSetComesBackFromThePageAsItWentIn) {
  // The texts hold all five characters that need escaping, in the title, a topic's name, a
  // question and answers; one topic has a place, and the right answers stand at different
  // positions.
  const PrintedSet set{"<my> \"quiz\" & 'co'",
                       {{"בעלי <חיים>",
                         false,
                         {{"מי נקרא \"מלך החיות\"?", {}, {"האריה", "הנמר & הזאב", "<b>", "'הדוב'"}, 0},
                          {"כמה רגליים יש לעכביש?", {}, {"שש", "שמונה", "עשר", "ארבע"}, 1}}},
                        {"ערים",
                         true,
                         {{"איזו עיר מסומנת?",
                           data::PrintedPlace{"31.778", "35.235"},
                           {"חיפה", "אילת", "צפת", "ירושלים"},
                           3}}}}};
  const std::string page = data::printablePage(set);
  EXPECT_EQ(described(readBack(page)), described(set));
  // The round trip alone would not notice raw text, because `unescaped` leaves plain characters as
  // they are. A raw ampersand shows as "& "; an escaped one has a semicolon before the blank.
  for (const char* raw : {"<my>", "<חיים>", "<b>", "\"quiz\"", "'co'", "& ", "'הדוב'"})
    EXPECT_EQ(page.find(raw), std::string::npos) << raw << " stands unescaped";
}

TEST(PrintablePage, ThePageIsHebrewRightToLeftForPrintAndRunsNothing) {
  const std::string page = data::printablePage({"t", {{"א", false, {{"ש", {}, {"1", "2", "3", "4"}, 2}}}}});
  struct Part {
    const char* text;
    bool there;
    const char* rule;
  };
  // `there` tells whether the text must occur or must be absent. The search covers the whole page,
  // so "http" may not even stand in a comment or a style.
  const Part parts[] = {
      {"<!DOCTYPE html>\n<html lang=\"he\" dir=\"rtl\">", true, "Hebrew, right to left"},
      {"<meta charset=\"utf-8\">", true, "UTF-8"},
      {"@media print", true, "print styles"},
      {"break-inside: avoid", true, "a question stays on one page"},
      {"<script", false, "no script"},
      {"http", false, "nothing fetched"},
      {"<link", false, "no file beside it"},
  };
  for (const Part& p : parts) EXPECT_EQ(page.find(p.text) != std::string::npos, p.there) << p.rule;
}

// The bundled sources printed: every question of every topic, in its file's order, the right answer
// marked where the source marks it, the topics under their menu names.
TEST(PrintablePage, PrintOfASourcesDirectoryHoldsEveryQuestion) {
  const fixtures::TempDir out("print");
  const fs::path page = fs::path(out.path()) / "data.html";
  const data::PrintResult printed = data::printSet(fixtures::sourceDataDir(), page);
  ASSERT_TRUE(printed.problems.empty()) << printed.problems.front();
  const PrintedSet back = readBack(fixtures::readFile(page));
  // The count is settled before topics are taken by index; the same holds for the questions below.
  ASSERT_EQ(back.topics.size(), sets::kTopicFiles.size());
  EXPECT_EQ(back.topics[0].name, "ברכות");
  EXPECT_EQ(back.topics[3].name, "מקומות בארץ");
  for (std::size_t t = 0; t < sets::kTopicFiles.size(); ++t) {
    const sets::TopicFile& topic = sets::kTopicFiles[t];
    SCOPED_TRACE(topic.stem);
    EXPECT_EQ(back.topics[t].map, topic.map);
    // The expected questions are parsed straight from the source file, not taken from what the
    // printing returned.
    const sets::QuestionSource source = sets::parseQuestionSource(
        fixtures::readFile(fixtures::sourceDataDir() / "questions" / (std::string(topic.stem) + ".txt")),
        topic);
    ASSERT_EQ(back.topics[t].questions.size(), source.questions.size());
    for (std::size_t q = 0; q < source.questions.size(); ++q) {
      const sets::SourceQuestion& expected = source.questions[q];
      const PrintedQuestion& shown = back.topics[t].questions[q];
      EXPECT_EQ(shown.text, expected.text);
      // Only the presence of a place is compared here, not its coordinates.
      EXPECT_EQ(shown.place.has_value(), expected.place.has_value());
      for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(shown.answers[k], expected.answers[k]);
        // Checked for all four answers, so the page must mark the starred one and leave the others
        // unmarked.
        EXPECT_EQ(shown.right == static_cast<int>(k), expected.marks[k] == '*') << shown.text;
      }
    }
  }
}

}  // namespace

}  // namespace chidon
