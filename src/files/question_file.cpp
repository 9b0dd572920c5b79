#include "files/question_file.h"

#include "files/data_files.h"
#include "runtime/random.h"
#include "runtime/text_file.h"

namespace chidon {

namespace {

// There is no index: the questions before the drawn one are read and thrown away.
void skipQuestions(TextFile& file, int fieldsPerQuestion, std::int16_t drawn) {
  for (int field = 0; field < fieldsPerQuestion * (drawn - 1); ++field) file.readField();
}

}  // namespace

Question readQuestion(const Topic& topic) {
  const int fields = fieldsPerQuestion(RoundKind::Text);
  TextFile file(questionFileName(topic.fileStem));
  file.describeRecords(fields, "question");
  const auto drawn =
      static_cast<std::int16_t>(static_cast<std::int16_t>(Random::next() * topic.questionCount) + 1);
  skipQuestions(file, fields, drawn);
  Question question;
  question.text = file.readField();
  for (Text& answer : question.answers) answer = file.readField();
  return question;
}

SiteQuestion readSiteQuestion(const Topic& topic) {
  const int fields = fieldsPerQuestion(RoundKind::Map);
  TextFile file(questionFileName(topic.fileStem));
  file.describeRecords(fields, "question");
  const auto drawn = static_cast<std::int16_t>(std::floor(Random::next() * topic.questionCount) + 1.0);
  skipQuestions(file, fields, drawn);
  SiteQuestion question;
  question.text = file.readField();
  question.mapX = file.readInteger();
  question.mapY = file.readInteger();
  for (Text& answer : question.answers) answer = file.readField();
  return question;
}

}  // namespace chidon
