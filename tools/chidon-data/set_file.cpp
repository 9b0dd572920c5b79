/*
 * Reads one set file into a set and its report lines. A spreadsheet passes through importCsv
 * first, and both routes end in readQuestionSet; the problems found are then worded and sorted
 * into the lists of SetFile.
 */
#include "set_file.h"

#include "runtime/files.h"
#include "runtime/output/quote.h"
#include "sets/csv_import.h"
#include "sets/set_name.h"

namespace chidon::data {

SetFile readSetFile(const std::filesystem::path& path) {
  SetFile read;
  const runtime::Result<std::string> bytes = runtime::readWholeText(path.string());
  if (!bytes) {
    // Without bytes there is no line to name, so this error goes to problems alone and inLineOrder
    // stays empty.
    read.problems.push_back(bytes.error());
    return read;
  }
  std::vector<sets::SetProblem> problems;
  const bool spreadsheet = sets::isSpreadsheetName(path.string());
  if (spreadsheet) {
    sets::CsvImport imported = sets::importCsv(*bytes);
    problems = std::move(imported.problems);
    // A sheet with a problem is not read further, and read.set keeps its default value.
    if (!sets::hasProblem(problems)) read.set = sets::readQuestionSet(imported.set);
  } else {
    read.set = sets::readQuestionSet(*bytes);
    problems = read.set.problems;
  }
  for (const sets::SetProblem& problem : problems) {
    // A sheet's line is its row.
    const std::string file = runtime::escaped(path.string());
    const std::string line =
        spreadsheet ? sets::csvEnglishLine(file, problem) : sets::englishPlace(file, problem);
    (problem.isWarning() ? read.warnings : read.problems).push_back(line);
    read.inLineOrder.push_back({problem.isWarning(), line});
  }
  return read;
}

}  // namespace chidon::data
