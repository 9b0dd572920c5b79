#include "files/question_file.h"

#include "runtime/random.h"
#include "runtime/text_file.h"

const std::array<Topic, 3> kTopics{{
    {"brachot", 40},  // 1. blessings
    {"hagim", 36},    // 2. holidays
    {"bible", 65},    // 3. from the Bible
}};

namespace {

constexpr int kTextFields = 5;
constexpr int kSiteFields = 7;
constexpr std::int16_t kSiteCount = 20;

// There is no index: the questions before the drawn one are read and thrown away.
void skipQuestions(TextFile& file, int fieldsPerQuestion, std::int16_t drawn) {
  for (int field = 0; field < fieldsPerQuestion * (drawn - 1); ++field) file.readField();
}

}  // namespace

Question readQuestion(const Topic& topic) {
  TextFile file(topic.fileStem + ".trv");
  file.describeRecords(kTextFields, "question");
  const auto drawn =
      static_cast<std::int16_t>(static_cast<std::int16_t>(Random::next() * topic.questionCount) + 1);
  skipQuestions(file, kTextFields, drawn);
  Question question;
  question.text = file.readField();
  for (Text& answer : question.answers) answer = file.readField();
  return question;
}

SiteQuestion readSiteQuestion() {
  TextFile file("sites.trv");
  file.describeRecords(kSiteFields, "question");
  const auto drawn = static_cast<std::int16_t>(std::floor(Random::next() * kSiteCount) + 1.0);
  skipQuestions(file, kSiteFields, drawn);
  SiteQuestion question;
  question.text = file.readField();
  question.mapX = file.readInteger();
  question.mapY = file.readInteger();
  for (Text& answer : question.answers) answer = file.readField();
  return question;
}
