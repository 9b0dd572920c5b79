/*
 * Compares the number of questions held with a topic's questionCount and words the difference; an
 * equal number gives nothing from either function.
 */
#include "sets/question_count.h"

#include "sets/counted.h"

namespace chidon::sets {

std::optional<std::string> shortOfQuestions(int held, const TopicFile& topic) {
  if (held >= topic.questionCount) return std::nullopt;
  const std::string count = std::to_string(topic.questionCount);
  // A single missing question is named alone: 39 held of 40 gives "question 40", 30 held gives
  // "one of 31 to 40".
  const std::string missed = held + 1 == topic.questionCount
                                 ? "question " + count
                                 : "one of " + std::to_string(held + 1) + " to " + count;
  return "holds " + counted(held, "whole question") + "; the game draws from the first " + count +
         " and would stop a game with an error when it draws " + missed;
}

std::optional<std::string> neverAsked(int held, const TopicFile& topic) {
  if (held <= topic.questionCount) return std::nullopt;
  const std::string first = std::to_string(topic.questionCount + 1);
  // Likewise for one question too many: 66 held against 65 names question 66 alone.
  const std::string never = held == topic.questionCount + 1
                                ? "question " + first + " is never asked"
                                : "questions " + first + " to " + std::to_string(held) + " are never asked";
  return never + "; the game draws from the first " + std::to_string(topic.questionCount);
}

}  // namespace chidon::sets
