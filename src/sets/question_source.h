#pragma once
// The source format of a question file (UTF-8, logical order):
//     ? the question
//     @ LAT, LON              (map questions only: the place the map marks)
//     * the right answer
//     - a wrong answer        (three of them, in the order shown)
// Blocks are separated by blank lines; a line that starts with "#" is a comment.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sets/topic_files.h"

namespace chidon::sets {

struct Place {
  double latitude = 0;
  double longitude = 0;
};

struct SourceQuestion {
  int line = 0;                        // the line of its "?"; 0 for a question whose block is broken
  std::string text;                    // UTF-8, logical order, without the mark
  std::optional<Place> place;          // map questions
  int placeLine = 0;                   // the line of its "@"
  std::array<char, 4> marks{};         // '*' or '-'
  std::array<std::string, 4> answers;  // UTF-8, logical order, without the mark
  std::array<int, 4> answerLines{};

  // The source line of a field of the question as the game's file holds it (from 1: the text, for a map
  // question x and y, then the answers); 0 when there is none.
  int lineOfField(int field) const;
};

struct QuestionSource {
  std::vector<SourceQuestion> questions;
  std::vector<std::string> problems;  // "LINE: question N: what is wrong", one line each
};

// Reads and checks a source; texts are checked against the topic's column limits and against what
// the game's files can hold.
QuestionSource parseQuestionSource(std::string_view content, const TopicFile& topic);

// The source text of questions, as parseQuestionSource reads it (no comments).
std::string formatQuestionSource(const std::vector<SourceQuestion>& questions);

// A source line split into lines without their CR.
std::vector<std::string> sourceLines(std::string_view content);

}  // namespace chidon::sets
