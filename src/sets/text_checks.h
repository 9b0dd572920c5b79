#pragma once
// The checks of a single text of a question set or a question source (UTF-8, logical order), the same
// wherever it is written: characters the game's font lacks, named in words with their fix (every one of
// a text in one pass), vowel points and cantillation taken out, Hebrew typed backwards and letters in
// the wrong form at a word's end or inside it, and the game's own limits on a text (its length on the
// screen, what its files can hold). Each gives SetProblems without a line: the caller knows it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sets/messages.h"

namespace chidon::sets {

// A text ready for the game's font, with what was wrong with its characters. what names the text in the
// messages (MessageId::TheQuestion, TheAnswer, TheTopicName, TheLine).
struct CheckedText {
  std::string text;                  // vowel points and cantillation removed
  std::vector<SetProblem> problems;  // a problem for each kind of character the font lacks; a warning
                                     // when points were removed
};
CheckedText checkCharacters(std::string_view utf8, MessageId what);

// Warnings for the words that look typed backwards (visual order: beginning with a final letter), and
// for a final letter inside a word or a plain one at its end ("לחמ", "הארצ"), each word once.
std::vector<SetProblem> letterFormWarnings(std::string_view utf8);

// What keeps a text that checkCharacters passed from standing in the game: empty, longer than columns
// once on the screen, or in visual order a field the game's files cannot hold (a comma with a double
// quote, a double quote or a blank at the left end). An answer is checked after its mark.
std::optional<SetProblem> gameTextProblem(std::string_view utf8, MessageId what, int columns);

// Every check of a text at once: characters, the letters' forms, and the game's limits when columns > 0
// (those only when the characters pass). The cleaned text goes to cleaned.
std::vector<SetProblem> checkText(std::string_view utf8, MessageId what, int columns, std::string& cleaned);

// The problems set at a line of the file and, when they are one question's, its number.
std::vector<SetProblem> atLine(std::vector<SetProblem> problems, int line, int question = 0);

}  // namespace chidon::sets
