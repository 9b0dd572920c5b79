/*
 * Builds the rules of a run and draws question numbers by them. readQuiz takes the set's table if
 * the file layer holds one, otherwise the compiled-in topics, then lays the settings over either.
 * drawQuestion changes the Quiz it is given: with eachOnce it uses up that topic's notAsked list,
 * so one Quiz must last as long as the draws are to be remembered.
 */
#include "files/quiz.h"

#include <cmath>
#include <numeric>
#include <string>

#include "runtime/files.h"
#include "runtime/program.h"
#include "runtime/random.h"
#include "runtime/text_file.h"

namespace chidon {

namespace {

// Every draw on its own, as the original game draws.
std::int16_t freeDraw(std::int16_t count) {
  // With a count of 10, a random value of 0.37 gives floor(3.7) + 1 = 4.
  return static_cast<std::int16_t>(std::floor(Random::next() * count) + 1.0);
}

std::vector<std::int16_t> allQuestions(std::int16_t count) {
  std::vector<std::int16_t> numbers(static_cast<std::size_t>(count));
  std::iota(numbers.begin(), numbers.end(), std::int16_t{1});
  return numbers;
}

// The set's topic table. Made by the set's conversion, it breaks no rule; one that does is said as any
// broken data file is.
Quiz readSetQuiz() {
  TextFile file(kQuizFile);
  const auto broken = [&file](const std::string& problem) { errorReport(file.name(), problem); };
  Quiz quiz;
  quiz.eachOnce = true;
  quiz.seconds = file.readInteger();
  const std::int16_t show = file.readInteger();
  const std::int16_t topics = file.readInteger();
  if (quiz.seconds < kFewestSeconds || quiz.seconds > kMostSeconds) {
    broken("the seconds of a question are " + std::to_string(quiz.seconds) + ", not 1 to 60");
  }
  if (show != 0 && show != 1) broken("showing the answer is 1 or 0, not " + std::to_string(show));
  if (topics < 1 || static_cast<std::size_t>(topics) > kMostTopics) {
    broken("holds " + std::to_string(topics) + " topics, not 1 to 4");
  }
  quiz.showAnswer = show == 1;
  for (std::size_t n = 0; n < static_cast<std::size_t>(topics); ++n) {
    Topic topic;
    const Text kind = file.readField();
    topic.questionCount = file.readInteger();
    topic.fileStem = file.readField();
    topic.menuText = file.readField();
    const std::string which = "topic " + std::to_string(n + 1);
    if (kind != kTextKind && kind != kMapKind) broken(which + " is neither a text nor a map topic");
    // A count of at least 1 lets allQuestions make a list that is not empty, which drawQuestion
    // relies on when it picks from it.
    if (topic.questionCount < 1) broken(which + " has no question");
    if (topic.fileStem.empty() || topic.menuText.empty()) broken(which + " has no file or no name");
    topic.round = kind == kMapKind ? RoundKind::Map : RoundKind::Text;
    // The menu's colours go by the line's place on the menu.
    topic.menuColour = kTopics[n].menuColour;
    // Both lists grow together, so one index finds a topic and its unasked numbers.
    quiz.notAsked.push_back(allQuestions(topic.questionCount));
    quiz.topics.push_back(std::move(topic));
  }
  return quiz;
}

}  // namespace

Quiz originalQuiz() {
  Quiz quiz;
  // notAsked stays empty here; with eachOnce false, drawQuestion returns before it would index it.
  quiz.topics.assign(kTopics.begin(), kTopics.end());
  return quiz;
}

Quiz readQuiz(const QuizSettings& settings) {
  Quiz quiz = runtime::layerHolds(kQuizFile) ? readSetQuiz() : originalQuiz();
  if (settings.seconds) quiz.seconds = *settings.seconds;
  if (settings.showAnswer) quiz.showAnswer = *settings.showAnswer;
  return quiz;
}

std::int16_t drawQuestion(Quiz& quiz, std::size_t topic) {
  const std::int16_t count = quiz.topics[topic].questionCount;
  if (!quiz.eachOnce) return freeDraw(count);
  std::vector<std::int16_t>& notAsked = quiz.notAsked[topic];
  // A used-up list starts a new round with every number, so the last question of one round can
  // also be the first of the next.
  if (notAsked.empty()) notAsked = allQuestions(count);
  // A position from 0, not a question number: with 2, 5 and 9 left, a random value of 0.7 gives
  // floor(2.1) = 2, which is question 9.
  const auto at = static_cast<std::size_t>(std::floor(Random::next() * static_cast<double>(notAsked.size())));
  const std::int16_t drawn = notAsked[at];
  notAsked.erase(notAsked.begin() + static_cast<std::ptrdiff_t>(at));
  return drawn;
}

}  // namespace chidon
