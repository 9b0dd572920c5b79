#include "set_file.h"

#include <cctype>

#include "runtime/files.h"
#include "runtime/quote.h"
#include "sets/csv_import.h"

namespace chidon::data {

namespace {

bool isSpreadsheetName(const std::filesystem::path& path) {
  std::string extension = path.extension().string();
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == ".csv";
}

}  // namespace

bool isSetFileName(const std::filesystem::path& path) {
  return sets::isQuestionSetName(path.string()) || isSpreadsheetName(path);
}

SetFile readSetFile(const std::filesystem::path& path) {
  SetFile read;
  const runtime::Result<std::string> bytes = runtime::readWholeText(path.string());
  if (!bytes) {
    read.problems.push_back(bytes.error());
    return read;
  }
  std::vector<sets::SetProblem> problems;
  const bool spreadsheet = isSpreadsheetName(path);
  if (spreadsheet) {
    sets::CsvImport imported = sets::importCsv(*bytes);
    problems = std::move(imported.problems);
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
