#pragma once
// A question set's file as chidon-data reads it: a .chidon file through the set reader, a spreadsheet
// (.csv) made a set first; every problem and warning one line, with its line (a sheet's: its row).

#include <filesystem>
#include <string>
#include <vector>

#include "sets/question_set.h"

namespace chidon::data {

// A line of the report, in the order of the file's lines, as chidon says them before a game.
struct SaidLine {
  bool warning = false;
  std::string text;  // without the warning's mark
};

struct SetFile {
  sets::QuestionSet set;              // its topics are of no use when there are problems
  std::vector<std::string> problems;  // "FILE:LINE: question N: what", "FILE: row N: what"
  std::vector<std::string> warnings;  // the same, without the warning's mark (the report adds it)
  std::vector<SaidLine> inLineOrder;  // both, in the order of their lines
};

SetFile readSetFile(const std::filesystem::path& path);

}  // namespace chidon::data
