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

#include "sets/messages.h"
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
  std::vector<SourceQuestion> questions;  // a question with a problem keeps its place, with line 0
  std::vector<SetProblem> problems;       // every problem and warning, in line order
};

// A line of a source with its number in the file (from 1).
struct SourceLine {
  int number = 0;
  std::string text;
};

// Reads and checks a source (a byte order mark is dropped). Every text is checked (text_checks.h):
// characters the font lacks, vowel points (removed, with a warning), the letters' forms, the length
// that fits in the topic's frames, what the game's files can hold; and every question: its lines'
// forms, a blank line inside it, four answers with one right, no two the same, a map question's place
// on the map and clear of the boxes drawn over it.
QuestionSource parseQuestionSource(std::string_view content, const TopicFile& topic);
// The same for lines of a file, as a question set's topic holds them.
QuestionSource parseQuestionLines(const std::vector<SourceLine>& lines, const TopicFile& topic);

// What keeps a place from being asked on the map: off the map (said in latitude and longitude with the
// map's range, and when the two numbers look swapped, so), or under a box of the map screen. The texts
// are the numbers as written.
std::optional<SetProblem> placeProblem(const Place& place, const std::string& latitude,
                                       const std::string& longitude);

// The source text of questions, as parseQuestionSource reads it (no comments).
std::string formatQuestionSource(const std::vector<SourceQuestion>& questions);

// A source split into lines without their CR, a byte order mark dropped.
std::vector<std::string> sourceLines(std::string_view content);

}  // namespace chidon::sets
