#pragma once
// How many questions a topic of a data directory holds, against the count it is drawn from: the game
// draws each question from the first questionCount of the file, so a file with fewer ends a game with
// an error when the draw falls past them, and questions after them are never asked.

#include <optional>
#include <string>

#include "sets/topic_files.h"

namespace chidon::sets {

// "holds 30 questions; the game draws from the first 40 and would stop a game with an error when it
// draws one of 31 to 40", or nothing when the topic holds enough.
std::optional<std::string> shortOfQuestions(int held, const TopicFile& topic);

// "questions 66 to 70 are never asked; the game draws from the first 65", or nothing.
std::optional<std::string> neverAsked(int held, const TopicFile& topic);

}  // namespace chidon::sets
