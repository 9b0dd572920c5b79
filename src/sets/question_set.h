#pragma once
// A question set: one UTF-8 text file (.chidon) that a teacher writes in any editor, in Hebrew as it is
// typed (logical order). A byte order mark, CR LF line ends and blank lines at the end are all fine.
//
//     # a comment
//     [settings]                 or [הגדרות]
//     seconds = 15               or שניות = 15            (1 to 60; 10 when not given)
//     show-answer = yes          or הצג תשובה = כן        (yes/no, כן/לא; no when not given)
//     [instructions]             or [הוראות]
//     the instructions screen's lines as written
//     [topic] בעלי חיים          or [נושא] NAME: a text topic of the menu, its questions after it
//     ? the question
//     * the right answer
//     - a wrong answer           (three, in the order shown)
//     [map] ערים                 or [מפה] NAME: a map topic, each question with "@ LAT, LON" after "?"
//
// 1 to 4 topics, in menu order, each with at least one question. Before the first header only comments
// and blank lines. The whole file is read and checked in one pass: every problem and warning with its
// line, in line order, so a set with a problem is never played and a set without one cannot end a game.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sets/messages.h"
#include "sets/question_source.h"
#include "sets/set_name.h"

namespace chidon::sets {

inline constexpr int kFewestTopics = 1;
inline constexpr int kMostTopics = 4;  // the menu's keys 1 to 4
inline constexpr int kMostQuestions = 32767;
inline constexpr int kFewestSeconds = 1;
inline constexpr int kMostSeconds = 60;
inline constexpr int kDefaultSeconds = 10;

struct SetTopic {
  std::string name;                       // UTF-8, logical order, as written after its keyword
  bool map = false;                       // [map]: each question marks a place on the map
  int line = 0;                           // of its header
  std::vector<SourceQuestion> questions;  // their texts as the game shows them (vowel points removed)
};

struct SetSettings {
  std::optional<int> seconds;      // seconds = N
  std::optional<bool> showAnswer;  // show-answer = yes | no
};

struct SetInstructions {
  int line = 0;                   // of the [instructions] header
  std::vector<SourceLine> lines;  // UTF-8, logical order, as written; blank lines kept inside
};

struct QuestionSet {
  std::vector<SetTopic> topics;  // in menu order
  std::optional<SetInstructions> instructions;
  SetSettings settings;
  std::vector<SetProblem> problems;  // every problem and warning, in line order

  // No problem (warnings may be there): the set can be played.
  bool playable() const { return !hasProblem(problems); }
};

// Reads and checks a whole set.
QuestionSet readQuestionSet(std::string_view bytes);

}  // namespace chidon::sets
