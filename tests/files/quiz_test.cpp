// The quiz a run plays by: the original's without a set, a set's topic table read from the file layer
// (and never from a data directory), and the set's draw, which asks each question once before any
// comes again.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

#include "files/question_file.h"
#include "files/quiz.h"
#include "fixtures/data_set.h"
#include "hebrew/hebrew_text.h"
#include "runtime/machine.h"
#include "runtime/program.h"
#include "runtime/random.h"
#include "sets/set_conversion.h"

namespace chidon {

namespace {

const std::string kNames[] = {"נושא א", "נושא ב", "נושא ג", "נושא ד"};

// A set of one topic per count, text topics of question k "q<k>" whose right answer is the first.
std::string setOf(const std::vector<int>& counts) {
  std::string set;
  for (std::size_t t = 0; t < counts.size(); ++t) {
    set += "[topic] " + kNames[t] + "\n";
    for (int k = 1; k <= counts[t]; ++k) set += "? q" + std::to_string(k) + "\n* a\n- b\n- c\n- d\n\n";
  }
  return set;
}

class QuizTest : public testing::Test {
 protected:
  void SetUp() override { runtime::resetMachine(); }
  // The set's files in the run's layer, as a run of the set has them.
  static void playing(const std::string& set) {
    const sets::OpenedSet opened = sets::openQuestionSet(set);
    ASSERT_TRUE(opened.playable());
    runtime::machine().dataLayer = opened.files;
  }
};

TEST_F(QuizTest, WithoutASetTheOriginalGamesTopicsAndRules) {
  // A data directory that holds a topic table of its own: it is never read.
  const fixtures::TempDir data("quiz-on-disk");
  std::ofstream(data.file(std::string(kQuizFile)), std::ios::binary) << "5,1,1\r\ntext,1,x,y\r\n";
  runtime::machine().dataDirectory = data.path();
  const Quiz quiz = readQuiz();
  ASSERT_EQ(quiz.topics.size(), kTopics.size());
  for (std::size_t t = 0; t < kTopics.size(); ++t) {
    EXPECT_EQ(quiz.topics[t].fileStem, kTopics[t].fileStem);
    EXPECT_EQ(quiz.topics[t].questionCount, kTopics[t].questionCount);
  }
  EXPECT_EQ(quiz.seconds, 10);
  EXPECT_FALSE(quiz.showAnswer);
  EXPECT_FALSE(quiz.eachOnce);
  // The settings given to the run win all the same.
  const Quiz given = readQuiz({std::int16_t{25}, true});
  EXPECT_EQ(given.seconds, 25);
  EXPECT_TRUE(given.showAnswer);
}

TEST_F(QuizTest, ASetsTopicsTakeTheMenusColoursByTheirPlace) {
  const struct {
    const char* rule;
    std::vector<int> counts;
  } cases[] = {{"one topic of one question", {1}},
               {"two topics", {3, 1}},
               {"four topics, one of 500 questions", {2, 500, 1, 7}}};
  for (const auto& c : cases) {
    SetUp();
    playing("[settings]\nseconds = 42\nshow-answer = yes\n" + setOf(c.counts));
    const Quiz quiz = readQuiz();
    ASSERT_EQ(quiz.topics.size(), c.counts.size()) << c.rule;
    EXPECT_EQ(quiz.seconds, 42) << c.rule;
    EXPECT_TRUE(quiz.showAnswer) << c.rule;
    EXPECT_TRUE(quiz.eachOnce) << c.rule;
    for (std::size_t t = 0; t < c.counts.size(); ++t) {
      EXPECT_EQ(quiz.topics[t].questionCount, c.counts[t]) << c.rule;
      EXPECT_EQ(quiz.topics[t].menuColour, kTopics[t].menuColour) << c.rule;
      EXPECT_EQ(quiz.topics[t].menuText, *hebrew::toGameText(kNames[t])) << c.rule;
      // Its last question is read whole from its file.
      const Question last = readQuestion(quiz.topics[t], quiz.topics[t].questionCount);
      EXPECT_EQ(last.text, "q" + std::to_string(c.counts[t])) << c.rule;
      EXPECT_EQ(last.answers[0], "*a") << c.rule;
    }
  }
}

TEST_F(QuizTest, ASetsDrawAsksEachQuestionOnceBeforeAnyComesAgain) {
  for (const int count : {1, 2, 5, 500}) {
    SetUp();
    playing(setOf({count}));
    for (double seed = 1; seed <= 20; ++seed) {
      Quiz quiz = readQuiz();
      Random::seed(seed);
      for (int pass = 0; pass < 3; ++pass) {
        std::set<std::int16_t> drawn;
        for (int k = 0; k < count; ++k) drawn.insert(drawQuestion(quiz, 0));
        ASSERT_EQ(drawn.size(), static_cast<std::size_t>(count)) << count << " questions, seed " << seed;
        EXPECT_EQ(*drawn.begin(), 1);
        EXPECT_EQ(*drawn.rbegin(), count);
      }
    }
  }
  // Over the seeds, each question of a pass comes first as often as chance has it.
  playing(setOf({5}));
  std::set<std::int16_t> firsts;
  for (double seed = 1; seed <= 50; ++seed) {
    Quiz quiz = readQuiz();
    Random::seed(seed);
    firsts.insert(drawQuestion(quiz, 0));
  }
  EXPECT_EQ(firsts.size(), 5u);
}

TEST_F(QuizTest, ABrokenTopicTableIsAnErrorReportThatNamesIt) {
  const struct {
    const char* rule;
    std::string table;
    std::string said;
  } cases[] = {
      {"no seconds", "0,0,1\r\ntext,1,topic1,x\r\n", "the seconds of a question are 0"},
      {"five topics", "10,0,5\r\n", "holds 5 topics"},
      {"a topic of no kind", "10,0,1\r\nquiz,1,topic1,x\r\n", "topic 1 is neither a text nor a map topic"},
      {"a topic without questions", "10,0,1\r\ntext,0,topic1,x\r\n", "topic 1 has no question"},
      {"cut short", "10,0,2\r\ntext,1,topic1,x\r\n", "ends too soon"},
  };
  for (const auto& c : cases) {
    SetUp();
    runtime::machine().dataLayer = {{std::string(kQuizFile), c.table}};
    try {
      (void)readQuiz();
      ADD_FAILURE() << c.rule << ": read";
    } catch (const runtime::ProgramEnd& end) {
      EXPECT_EQ(end.ending, runtime::Ending::Error) << c.rule;
      EXPECT_NE(end.message.find("quiz.txt: " + c.said), std::string::npos) << c.rule << ": " << end.message;
    }
  }
}

}  // namespace

}  // namespace chidon
