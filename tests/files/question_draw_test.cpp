// The random draw from the question files, read directly: every question of a file comes up and none
// past its end, each read whole from its own run of fields.

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "files/data_files.h"
#include "files/question_file.h"
#include "fixtures/data_set.h"
#include "runtime/machine.h"
#include "runtime/random.h"

namespace chidon {

namespace {

// A file of count questions: question k is "q<k>" with the answers "a<k>1" to "a<k>4", in the map file
// with the place (k, 2k) between. A line of its own for each question, as the fields run on regardless.
std::string questionsFile(int count, bool withPlace) {
  std::string text;
  for (int k = 1; k <= count; ++k) {
    const std::string n = std::to_string(k);
    text += "q" + n;
    if (withPlace) text += "," + n + "," + std::to_string(2 * k);
    for (int a = 1; a <= 4; ++a) text += ",a" + n + std::to_string(a);
    text += "\r\n";
  }
  return text;
}

class QuestionDraw : public testing::Test {
 protected:
  void SetUp() override {
    runtime::resetMachine();
    runtime::machine().dataDirectory = directory_.path();
    Random::seed(5);
  }
  void write(const std::string& name, const std::string& bytes) const {
    std::ofstream(directory_.file(name), std::ios::binary) << bytes;
  }

  // Draws enough times that a question left out would be missed by chance with odds below 1e-10.
  static constexpr int kDraws = 2000;

 private:
  fixtures::TempDir directory_{"draw"};
};

// The number of the question, and whether its fields are its own.
int numberOf(const std::string& text, const std::array<Text, 4>& answers) {
  const std::string n = text.substr(1);
  for (int a = 1; a <= 4; ++a)
    if (answers[static_cast<std::size_t>(a - 1)] != "a" + n + std::to_string(a)) return -1;
  return std::stoi(n);
}

std::vector<Topic> topicsOfRound(RoundKind round) {
  std::vector<Topic> topics;
  for (const Topic& topic : kTopics) {
    if (topic.round == round) topics.push_back(topic);
  }
  return topics;
}

TEST_F(QuestionDraw, EachTextTopicDrawsEveryOneOfItsQuestions) {
  // The game's text topics lead the table in menu order; a topic added later comes after them.
  const std::pair<const char*, int> files[] = {{"brachot", 40}, {"hagim", 36}, {"bible", 65}};
  const std::vector<Topic> textTopics = topicsOfRound(RoundKind::Text);
  ASSERT_GE(textTopics.size(), std::size(files));
  for (std::size_t i = 0; i < std::size(files); ++i) {
    EXPECT_EQ(textTopics[i].fileStem, files[i].first);
    EXPECT_EQ(textTopics[i].questionCount, files[i].second) << files[i].first;
  }
  for (const Topic& topic : textTopics) {
    const std::string stem(topic.fileStem);
    const int count = topic.questionCount;
    write(questionFileName(stem), questionsFile(count, false));
    std::set<int> drawn;
    for (int draw = 0; draw < kDraws; ++draw) {
      const Question question = readQuestion(topic);
      drawn.insert(numberOf(question.text, question.answers));
    }
    EXPECT_EQ(drawn.size(), static_cast<std::size_t>(count)) << stem;
    EXPECT_EQ(*drawn.begin(), 1) << stem;
    EXPECT_EQ(*drawn.rbegin(), count) << stem << ": the last question of a file that holds just as many";
  }
}

TEST_F(QuestionDraw, TheMapDrawsEveryOneOfItsTwentyPlaces) {
  const std::vector<Topic> mapTopics = topicsOfRound(RoundKind::Map);
  ASSERT_FALSE(mapTopics.empty());
  const Topic& sites = mapTopics.front();
  EXPECT_EQ(sites.fileStem, "sites");
  ASSERT_EQ(sites.questionCount, 20);
  write("sites.trv", questionsFile(20, true));
  std::set<int> drawn;
  for (int draw = 0; draw < kDraws; ++draw) {
    const SiteQuestion question = readSiteQuestion(sites);
    const int k = numberOf(question.text, question.answers);
    ASSERT_EQ(question.mapX, k);
    ASSERT_EQ(question.mapY, 2 * k);
    drawn.insert(k);
  }
  EXPECT_EQ(drawn.size(), 20u);
  EXPECT_EQ(*drawn.begin(), 1);
  EXPECT_EQ(*drawn.rbegin(), 20);
}

}  // namespace

}  // namespace chidon
