#pragma once
// Sources (UTF-8, logical order) turned into the game's own files (code page 862, visual order), as
// bytes in memory: the data build writes them, and a question set plays them as they are.

#include <string>
#include <string_view>
#include <vector>

#include "sets/topic_files.h"

namespace chidon::sets {

// A file of the game made from its source, or the problems that keep it from being made.
struct GameFileBytes {
  std::string bytes;                  // the whole file; empty when there is any problem
  std::vector<std::string> problems;  // "LINE: what is wrong", one line each
};

// The question file of topic from its question source (question_source.h): a line of fields for each
// question, a map question's place as the pixel the map shows it at.
GameFileBytes questionFileBytes(std::string_view source, const TopicFile& topic);

// The instructions screen from its source: each line right-aligned as Hebrew reads, none on a line that
// the viewer shows in a dark colour, no more lines than the screen shows.
GameFileBytes instructionsBytes(std::string_view source);

}  // namespace chidon::sets
