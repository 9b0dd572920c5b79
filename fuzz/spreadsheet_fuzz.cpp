// Spreadsheets saved as CSV, on any bytes: an import never fails but in words, each line of the set it
// makes knows its row, its problems come in row order at rows the sheet has, and a sheet without a
// problem makes a set that the game's reader takes and plays, with every question of the sheet.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "sets/csv_import.h"
#include "sets/question_set.h"

namespace chidon {

namespace {

int fuzzOne(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = fuzz::asText(data, size);
  const sets::CsvImport imported = sets::importCsv(bytes);
  const auto lines = static_cast<std::size_t>(std::count(imported.set.begin(), imported.set.end(), '\n'));
  fuzz::require(imported.set.empty() || imported.set.back() == '\n', "the set ends its last line");
  fuzz::require(imported.rowOfLine.size() == lines, "every line of the set knows its row");
  // A row of a spreadsheet ends at a line end: CR LF, LF or CR alone.
  const auto rows = static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n') +
                                     std::count(bytes.begin(), bytes.end(), '\r') + 1);
  int previous = 0;
  for (const sets::SetProblem& problem : imported.problems) {
    fuzz::require(problem.line >= previous, "problems come in row order");
    fuzz::require(problem.line <= rows, "a problem's row is one of the sheet's");
    previous = problem.line;
  }
  if (sets::hasProblem(imported.problems)) return 0;
  const sets::QuestionSet set = sets::readQuestionSet(imported.set);
  fuzz::require(set.playable(), "a sheet without a problem makes a set that plays", imported.set);
  int questions = 0;
  for (const sets::SetTopic& topic : set.topics) questions += static_cast<int>(topic.questions.size());
  fuzz::require(questions == imported.questions, "every question of the sheet is in the set");
  fuzz::require(sets::openSpreadsheet(bytes).playable(), "the sheet opens as the set it makes");
  return 0;
}

}  // namespace

}  // namespace chidon

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return chidon::fuzzOne(data, size);
}
