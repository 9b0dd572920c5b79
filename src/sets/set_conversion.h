#pragma once
// A question set turned into the game's own files, in memory: one question file a topic, the
// instructions (the set's own, or made from its topic names and seconds) and the set's topic table with
// its settings (files/quiz.h reads it). The game reads them through TextFile as files of its data
// directory (runtime/files.h, the file layer); the pictures and palettes come from the bundled data.
// The same conversion makes every file chidon-data builds, so a set plays what the build would write.

#include <string>
#include <string_view>
#include <vector>

#include "runtime/files.h"
#include "sets/messages.h"
#include "sets/question_set.h"

namespace chidon::sets {

// The question file of a set's topic n (from 1): "topic1.trv".
std::string setQuestionFileStem(int topic);

// A set read whole, checked, and made into the game's files when it can be played: what chidon and the
// page open.
struct OpenedSet {
  QuestionSet set;
  runtime::FileLayer files;          // name -> bytes; empty when the set cannot be played
  std::vector<SetProblem> problems;  // every problem and warning, in line order
  bool playable() const { return !hasProblem(problems); }
};
OpenedSet openQuestionSet(std::string_view bytes);

// The game's files of a set that readQuestionSet found playable. (The reader checks all that the
// conversion needs, so its problems stay empty; a set with problems gives none.)
struct SetGameFiles {
  runtime::FileLayer files;
  std::vector<SetProblem> problems;
};
SetGameFiles setGameFiles(const QuestionSet& set);

// The instructions of a set without [instructions]: the game's rules with the set's topic names and
// seconds, as lines of the instructions source (UTF-8).
std::vector<std::string> madeInstructions(const QuestionSet& set);

// The sources of a data directory (data/'s layout) packed into one .chidon set, comments and all: a topic's
// header from its name, its question source as it stands, and the instructions without the rows the
// viewer shows in dark colours (the set's own placing puts the others back on the same rows).
struct PackedTopic {
  std::string name;  // UTF-8, logical order
  bool map = false;
  std::string source;  // its question source (questions/STEM.txt)
};
std::string packSet(const std::vector<PackedTopic>& topics, std::string_view instructionsSource);

}  // namespace chidon::sets
