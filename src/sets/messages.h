#pragma once
// What a question set's reader says: every problem and warning is one entry of the table of messages
// (sets/message_table.inc), written once in both wordings, English for standard error and chidon-data,
// Hebrew (UTF-8, logical order) for the window and the page. A message's values fill its placeholders
// {1}, {2}... in either wording; a value may itself be a phrase of the table, worded in the same
// language as the message around it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace chidon::sets {

enum class MessageId : std::uint16_t {
#define CHIDON_MESSAGE(name, english, hebrew) name,
#include "sets/message_table.inc"
#undef CHIDON_MESSAGE
};

enum class Language { English, Hebrew };

// The wording of a message in a language, placeholders and all.
std::string_view messageWording(MessageId id, Language language);

// One placeholder's value: words of the set as they stand, a number, or a phrase of the table.
struct MessageValue {
  MessageValue(std::string text) : text(std::move(text)) {}   // NOLINT: implicit on purpose
  MessageValue(const char* text) : text(text) {}              // NOLINT
  MessageValue(int number) : text(std::to_string(number)) {}  // NOLINT
  MessageValue(MessageId phrase) : phrase(phrase) {}          // NOLINT

  std::string text;
  std::optional<MessageId> phrase;
};

enum class Severity {
  Problem,  // the set is not played
  Warning,  // the set plays; the teacher is told
};

// A problem or a warning of a question set, at its line.
struct SetProblem {
  int line = 0;      // in the file, from 1; 0: the file as a whole
  int question = 0;  // the question's number in its topic (from 1), when the problem is one question's
  Severity severity = Severity::Problem;
  MessageId message{};
  std::vector<MessageValue> values;  // {1}, {2}, ... in order

  bool isWarning() const { return severity == Severity::Warning; }
};

// A problem, or a warning, at a line of the file (0: the file as a whole).
SetProblem problemAt(int line, MessageId message, std::vector<MessageValue> values = {},
                     Severity severity = Severity::Problem);

// The message alone, in a language: "the answer has 30 characters; at most 28 fit".
std::string problemText(const SetProblem& problem, Language language);
// The English line for standard error: "FILE:LINE: question N: TEXT", a warning's with "warning: " in
// front, as chidon-data writes its warnings; without a line "FILE: TEXT", without a question no
// "question N: ". englishPlace is the same without the warning's mark, for a report that marks them itself.
std::string englishLine(std::string_view file, const SetProblem& problem);
std::string englishPlace(std::string_view file, const SetProblem& problem);
// "warning: " in the language for a warning, nothing for a problem: what the lines above begin with.
std::string warningMark(const SetProblem& problem, Language language);
// The Hebrew line for the window and the page (UTF-8, logical order): "שורה 12: שאלה 3: TEXT", a warning's
// with "אזהרה: " in front.
std::string hebrewLine(const SetProblem& problem);

// Problems in the order of their lines (the file's own problems first), the order found kept
// within a line.
void sortByLine(std::vector<SetProblem>& problems);
// Any problem that keeps the set from being played.
bool hasProblem(const std::vector<SetProblem>& problems);

}  // namespace chidon::sets
