#include "runtime/program.h"

#include <string>
#include <vector>

#include "runtime/machine.h"
#include "runtime/output/quote.h"
#include "runtime/screen.h"

namespace chidon {

namespace {

// The rows of a report on a screen of the given width: words joined by single blanks as long as they
// fit. A word longer than a row is broken after its last "/" that fits, else at the row's end.
std::vector<std::string> reportRows(std::string_view line, std::size_t columns) {
  std::vector<std::string> rows;
  std::string row;
  std::size_t start = 0;
  while (start < line.size()) {
    std::size_t end = line.find(' ', start);
    if (end == std::string_view::npos) end = line.size();
    std::string_view word = line.substr(start, end - start);
    start = end + 1;
    if (word.empty()) continue;
    while (word.size() > columns) {
      if (!row.empty()) rows.push_back(std::move(row));
      row.clear();
      const std::size_t slash = word.rfind('/', columns - 1);
      const std::size_t cut = slash == std::string_view::npos || slash == 0 ? columns : slash + 1;
      rows.emplace_back(word.substr(0, cut));
      word.remove_prefix(cut);
    }
    if (word.empty()) continue;
    if (row.empty()) {
      row = word;
    } else if (row.size() + 1 + word.size() <= columns) {
      row += ' ';
      row += word;
    } else {
      rows.push_back(std::move(row));
      row = word;
    }
  }
  if (!row.empty()) rows.push_back(std::move(row));
  return rows;
}

}  // namespace

std::string runtime::withProgramName(std::string_view line) {
  constexpr std::string_view kProgramName = "chidon: ";
  if (line.substr(0, kProgramName.size()) == kProgramName) return std::string(line);
  return std::string(kProgramName) + std::string(line);
}

void endProgram() {
  throw runtime::ProgramEnd{runtime::Ending::Farewell, {}};
}

void errorReport(std::string_view line) {
  const runtime::VideoState& video = runtime::machine().video;
  const int columns =
      video.mode == runtime::VideoMode::Text ? runtime::kTextColumns : runtime::kGraphicsTextColumns;
  if (video.cursorColumn > 1) Screen::print("");
  for (const std::string& row : reportRows(line, static_cast<std::size_t>(columns))) Screen::print(row);
  throw runtime::ProgramEnd{runtime::Ending::Error, std::string(line)};
}

void errorReport(std::string_view file, std::string_view problem) {
  // The file's name may come from the command line: escaped, it cannot break the report's one line.
  std::string line = runtime::escaped(file);
  line += ": ";
  line += problem;
  errorReport(line);
}

}  // namespace chidon
