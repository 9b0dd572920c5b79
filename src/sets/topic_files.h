#pragma once
// The question files of the game as the data tools see them, taken from the game's topic table
// (files/topics.txt), with how many columns of a text show on the screen; and the instructions screen.

#include <array>
#include <string>
#include <tuple>
#include <utility>

#include "files/topics.h"
#include "game/question_screens.h"
#include "runtime/screen_size.h"

namespace chidon::sets {

struct TopicFile {
  std::string stem;         // question file stem: stem.trv in a data directory, stem.txt in the sources
  int questionCount = 0;    // the game draws from the first questionCount questions
  bool map = false;         // a map question has the place's x and y after its text
  int questionColumns = 0;  // what fits of a question in its frame on the screen
  int answerColumns = 0;    // and of an answer, after its number
  int fieldsPerQuestion() const { return chidon::fieldsPerQuestion(map ? RoundKind::Map : RoundKind::Text); }
};

// The question screen has room for longer texts than the map screen, whose texts stand beside the map.
inline TopicFile topicFileOf(std::string stem, int questionCount, RoundKind round) {
  const QuestionScreen& screen = questionScreenOf(round);
  return {std::move(stem), questionCount, round == RoundKind::Map, screen.questionFits(),
          screen.answerFits()};
}
inline TopicFile topicFileOf(const Topic& topic) {
  return topicFileOf(topic.fileStem, topic.questionCount, topic.round);
}

inline const auto kTopicFiles = [] {
  std::array<TopicFile, std::tuple_size_v<decltype(kTopics)>> files{};
  for (std::size_t i = 0; i < kTopics.size(); ++i) files[i] = topicFileOf(kTopics[i]);
  return files;
}();

// The instructions viewer prints every line at once on the text screen, each with a line end after it:
// on the last row that line end would scroll the first line away, so one row fewer than the screen has.
inline constexpr int kInstructionLines = runtime::kTextRows - 1;
inline constexpr int kInstructionColumns = runtime::kTextColumns;
// Sources keep one column free so that no line ever touches the screen's right edge.
inline constexpr int kInstructionSourceColumns = kInstructionColumns - 1;

}  // namespace chidon::sets
