/*
 * Fetches one question by opening the topic's file afresh and reading its fields in order. The
 * overloads without a number wrap the topic in a temporary Quiz, let drawQuestion pick, and pass
 * the number to the overload that reads. That Quiz keeps eachOnce false, so no draw remembers an
 * earlier one.
 */
#include "files/question_file.h"

#include "files/data_files.h"
#include "files/quiz.h"
#include "runtime/text_file.h"

namespace chidon {

namespace {

// There is no index: the questions before the drawn one are read and thrown away.
void skipQuestions(TextFile& file, int fieldsPerQuestion, std::int16_t drawn) {
  // Question 3 of a text topic skips 5 * 2 = 10 fields; question 1 skips none.
  for (int field = 0; field < fieldsPerQuestion * (drawn - 1); ++field) file.readField();
}

}  // namespace

Question readQuestion(const Topic& topic, std::int16_t number) {
  const int fields = fieldsPerQuestion(RoundKind::Text);
  TextFile file(questionFileName(topic.fileStem));
  file.describeRecords(fields, "question");
  skipQuestions(file, fields, number);
  Question question;
  question.text = file.readField();
  for (Text& answer : question.answers) answer = file.readField();
  return question;
}

SiteQuestion readSiteQuestion(const Topic& topic, std::int16_t number) {
  const int fields = fieldsPerQuestion(RoundKind::Map);
  TextFile file(questionFileName(topic.fileStem));
  file.describeRecords(fields, "question");
  skipQuestions(file, fields, number);
  SiteQuestion question;
  question.text = file.readField();
  // The coordinates stand between the question and its answers, so these reads must keep the
  // file's order.
  question.mapX = file.readInteger();
  question.mapY = file.readInteger();
  for (Text& answer : question.answers) answer = file.readField();
  return question;
}

Question readQuestion(const Topic& topic) {
  Quiz quiz;
  quiz.topics = {topic};
  return readQuestion(topic, drawQuestion(quiz, 0));
}

SiteQuestion readSiteQuestion(const Topic& topic) {
  Quiz quiz;
  quiz.topics = {topic};
  return readSiteQuestion(topic, drawQuestion(quiz, 0));
}

}  // namespace chidon
