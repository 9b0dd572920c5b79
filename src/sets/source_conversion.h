#pragma once
// Sources (UTF-8, logical order) turned into the game's own files (code page 862, visual order), as
// bytes in memory: the data build writes them, and a question set plays them as they are.

#include <string>
#include <string_view>
#include <vector>

#include "sets/messages.h"
#include "sets/question_source.h"
#include "sets/topic_files.h"

namespace chidon::sets {

// A file of the game made from its source, or the problems that keep it from being made.
struct GameFileBytes {
  std::string bytes;                 // the whole file; empty when there is any problem
  std::vector<SetProblem> problems;  // every problem and warning, at its line
};

// The question file of topic from its question source (question_source.h): a line of fields for each
// question, a map question's place as the pixel the map shows it at.
GameFileBytes questionFileBytes(std::string_view source, const TopicFile& topic);
// The question file of questions that parseQuestionSource or parseQuestionLines passed.
std::string questionFileOf(const std::vector<SourceQuestion>& questions);

// The instructions screen from its source, row for row: each line set against the right edge as Hebrew
// reads, none on a row that the viewer shows in a dark colour, no more rows than the screen shows.
GameFileBytes instructionsBytes(std::string_view source);
// A question set's instructions: the lines placed in order on the rows the viewer shows readably, so
// that the dark ones stay empty without the writer counting rows.
GameFileBytes placedInstructionsBytes(const std::vector<SourceLine>& lines);
// How many lines placedInstructionsBytes has room for.
int readableInstructionRows();
// A row (from 1) that the viewer shows in a dark colour, and so stays empty.
bool isDarkInstructionRow(int row);

}  // namespace chidon::sets
