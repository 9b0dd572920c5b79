/*
 * Words problems and warnings in English or Hebrew from one table. problemAt records a message id
 * with its values; the text is made later, when problemText looks up the wording and has the
 * values filled in. englishLine and hebrewLine put the warning mark, the place and the question
 * number before that text. sortByLine and hasProblem work on a collected list.
 */
#include "sets/messages.h"

#include <algorithm>
#include <array>

namespace chidon::sets {

namespace {

struct Wording {
  std::string_view english;
  std::string_view hebrew;
};

// MessageId expands the same include, so the entry at position n is the wording of id n; lookups
// by id rest on the two keeping one order.
constexpr auto kTable = std::to_array<Wording>({
#define CHIDON_MESSAGE(name, english, hebrew) {english, hebrew},
#include "sets/message_table.inc"
#undef CHIDON_MESSAGE
});

// A phrase is looked up but not filled, so a placeholder inside it would stay as written.
std::string valueText(const MessageValue& value, Language language) {
  return value.phrase ? std::string(messageWording(*value.phrase, language)) : value.text;
}

// The wording with {n} replaced by value n; a placeholder with no value stays as it is written.
std::string filled(std::string_view wording, const std::vector<MessageValue>& values, Language language) {
  std::string text;
  for (std::size_t i = 0; i < wording.size(); ++i) {
    // A placeholder is one digit from 1 to 9 in braces: with a single value, {1} is replaced and
    // {2} is copied through.
    if (wording[i] == '{' && i + 2 < wording.size() && wording[i + 1] >= '1' && wording[i + 1] <= '9' &&
        wording[i + 2] == '}') {
      const auto index = static_cast<std::size_t>(wording[i + 1] - '1');
      if (index < values.size()) {
        // The value goes straight to the output and is not scanned again, so braces in it are
        // plain text.
        text += valueText(values[index], language);
        i += 2;
        continue;
      }
    }
    text += wording[i];
  }
  return text;
}

std::string phrase(MessageId id, Language language, const std::vector<MessageValue>& values = {}) {
  return filled(messageWording(id, language), values, language);
}

// "question 3: " in the language, when the problem is one question's.
std::string questionOf(const SetProblem& problem, Language language) {
  return problem.question > 0 ? phrase(MessageId::AtQuestion, language, {problem.question}) + ": "
                              : std::string();
}

}  // namespace

std::string_view messageWording(MessageId id, Language language) {
  // at() throws for an id outside the table instead of reading past its end.
  const Wording& wording = kTable.at(static_cast<std::size_t>(id));
  return language == Language::English ? wording.english : wording.hebrew;
}

// The question number is left at 0; a caller that knows the question sets it afterwards.
SetProblem problemAt(int line, MessageId message, std::vector<MessageValue> values, Severity severity) {
  SetProblem made;
  made.line = line;
  made.severity = severity;
  made.message = message;
  made.values = std::move(values);
  return made;
}

std::string problemText(const SetProblem& problem, Language language) {
  return filled(messageWording(problem.message, language), problem.values, language);
}

std::string warningMark(const SetProblem& problem, Language language) {
  return problem.isWarning() ? phrase(MessageId::WarningMark, language) + ": " : std::string();
}

std::string englishPlace(std::string_view file, const SetProblem& problem) {
  std::string line(file);
  if (problem.line > 0) line += ":" + std::to_string(problem.line);
  return line + ": " + questionOf(problem, Language::English) + problemText(problem, Language::English);
}

std::string englishLine(std::string_view file, const SetProblem& problem) {
  return warningMark(problem, Language::English) + englishPlace(file, problem);
}

std::string hebrewLine(const SetProblem& problem) {
  std::string line = warningMark(problem, Language::Hebrew);
  if (problem.line > 0) line += phrase(MessageId::AtLine, Language::Hebrew, {problem.line}) + ": ";
  return line + questionOf(problem, Language::Hebrew) + problemText(problem, Language::Hebrew);
}

void sortByLine(std::vector<SetProblem>& problems) {
  std::stable_sort(problems.begin(), problems.end(),
                   [](const SetProblem& a, const SetProblem& b) { return a.line < b.line; });
}

bool hasProblem(const std::vector<SetProblem>& problems) {
  // Warnings are passed over, so an empty list or one of warnings alone gives false.
  return std::any_of(problems.begin(), problems.end(), [](const SetProblem& p) { return !p.isWarning(); });
}

}  // namespace chidon::sets
