#include "sets/set_for_run.h"

#include <filesystem>

#include "hebrew/hebrew_text.h"
#include "runtime/output/quote.h"
#include "sets/csv_import.h"
#include "sets/messages.h"
#include "sets/set_conversion.h"

namespace chidon::sets {

namespace {

// A text in the game's bytes whatever it holds: a character the code page lacks shows as "?", as it
// would mislead no one in a report that already names it.
std::string shownText(std::string_view utf8) {
  const std::optional<std::u32string> text = hebrew::decodeUtf8(utf8);
  if (!text) return std::string(utf8.size(), '?');
  std::u32string shown;
  for (const char32_t c : *text) {
    const std::optional<std::uint8_t> byte = hebrew::cp862FromUnicode(c);
    shown.push_back(byte && hebrew::isPrintableCp862(*byte) ? c : U'?');
  }
  const runtime::Result<std::string> stored = hebrew::toGameText(hebrew::encodeUtf8(shown));
  return stored ? *stored : std::string(shown.size(), '?');
}

// A line of Hebrew (logical order) in rows of at most kReportColumns characters, broken at blanks (a word
// longer than a row at the row's end), each row in the game's bytes.
std::vector<std::string> rowsOf(std::string_view utf8) {
  const std::optional<std::u32string> text = hebrew::decodeUtf8(utf8);
  std::vector<std::string> rows;
  if (!text) return {shownText(utf8)};
  const auto width = static_cast<std::size_t>(kReportColumns);
  std::u32string row;
  std::size_t start = 0;
  while (start < text->size()) {
    std::size_t end = text->find(U' ', start);
    if (end == std::u32string::npos) end = text->size();
    std::u32string word = text->substr(start, end - start);
    start = end + 1;
    while (word.size() > width) {
      if (!row.empty()) rows.push_back(shownText(hebrew::encodeUtf8(row)));
      row.clear();
      rows.push_back(shownText(hebrew::encodeUtf8(word.substr(0, width))));
      word.erase(0, width);
    }
    if (word.empty()) continue;
    if (!row.empty() && row.size() + 1 + word.size() > width) {
      rows.push_back(shownText(hebrew::encodeUtf8(row)));
      row.clear();
    }
    row += (row.empty() ? U"" : U" ") + word;
  }
  if (!row.empty()) rows.push_back(shownText(hebrew::encodeUtf8(row)));
  return rows;
}

std::string hebrewPhrase(MessageId id, std::vector<MessageValue> values = {}) {
  SetProblem phrase;
  phrase.message = id;
  phrase.values = std::move(values);
  return shownText(problemText(phrase, Language::Hebrew));
}

}  // namespace

runtime::Result<SetForRun> openSetForRun(const std::string& path) {
  const runtime::Result<std::string> bytes = runtime::readWholeText(path);
  if (!bytes) return runtime::fail(bytes.error());
  // A sheet's problems are said at its rows, as chidon-data says them.
  const bool spreadsheet = isSpreadsheetName(path);
  const OpenedSet opened = spreadsheet ? openSpreadsheet(*bytes) : openQuestionSet(*bytes);
  SetForRun run;
  run.playable = opened.playable();
  const std::string name = std::filesystem::path(path).filename().string();
  const std::string file = runtime::escaped(path);
  for (const SetProblem& problem : opened.problems) {
    run.lines.push_back(spreadsheet ? warningMark(problem, Language::English) + csvEnglishLine(file, problem)
                                    : englishLine(file, problem));
    run.report.problems.push_back(rowsOf(hebrewLine(problem)));
    run.report.warnings.push_back(problem.isWarning());
  }
  run.report.title = hebrewPhrase(MessageId::ScreenTitle, {name});
  run.report.more = hebrewPhrase(MessageId::ScreenMore);
  run.report.last = hebrewPhrase(MessageId::ScreenLast);
  run.files = opened.files;
  if (opened.set.settings.seconds)
    run.settings.seconds = static_cast<std::int16_t>(*opened.set.settings.seconds);
  run.settings.showAnswer = opened.set.settings.showAnswer;
  return run;
}

}  // namespace chidon::sets
