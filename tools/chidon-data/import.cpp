/*
 * Reads a CSV file whole, has sets::importCsv make a question set of it, and writes that set as
 * text. Findings are sorted into problems and warnings, and any problem ends the run before the
 * output is touched. On success one note tells how the sheet was read and how many questions the
 * output holds.
 */
#include "import.h"

#include "runtime/files.h"
#include "runtime/output/output_file.h"
#include "runtime/output/quote.h"
#include "sets/counted.h"
#include "sets/csv_import.h"

namespace chidon::data {

namespace {

// "read as UTF-8 with a byte order mark, cells separated by ";", with a first row of column names"
std::string dialectOf(const sets::CsvImport& imported) {
  // Any encoding but Windows1255 is named UTF-8 here, so a further CsvEncoding value needs its own
  // case.
  std::string said = imported.encoding == sets::CsvEncoding::Windows1255 ? "Windows-1255" : "UTF-8";
  if (imported.byteOrderMark) said += " with a byte order mark";
  said += std::string(", cells separated by \"") + imported.separator + "\"";
  said += imported.columnNames ? ", with a first row of column names" : ", without a row of column names";
  return said;
}

}  // namespace

ImportResult importSpreadsheet(const std::filesystem::path& csv, const std::filesystem::path& out) {
  ImportResult result;
  const runtime::Result<std::string> bytes = runtime::readWholeText(csv.string());
  if (!bytes) {
    result.problems.push_back(bytes.error());
    return result;
  }
  const sets::CsvImport imported = sets::importCsv(*bytes);
  for (const sets::SetProblem& problem : imported.problems) {
    (problem.isWarning() ? result.warnings : result.problems)
        .push_back(sets::csvEnglishLine(runtime::escaped(csv.string()), problem));
  }
  // Warnings do not stop the import; they are returned along with the note once the set is
  // written.
  if (!result.problems.empty()) return result;
  if (const runtime::Result<void> written = runtime::writeOutputFile(out.string(), imported.set); !written) {
    result.problems.push_back(written.error());
    return result;
  }
  result.notes.push_back(runtime::escaped(csv.string()) + ": read as " + dialectOf(imported) + "; " +
                         runtime::escaped(out.string()) + " holds " +
                         sets::counted(imported.questions, "question"));
  return result;
}

}  // namespace chidon::data
