#pragma once
// chidon-data import: a spreadsheet saved as CSV made into a question set (sets/csv_import.h), said row
// by row when it will not make one.

#include <filesystem>
#include <string>
#include <vector>

namespace chidon::data {

struct ImportResult {
  std::vector<std::string> problems;  // "FILE.csv: row N: what", one line each; nothing is written when any
  std::vector<std::string> warnings;
  std::vector<std::string> notes;  // what was found: the encoding, the separator, the column names
};

ImportResult importSpreadsheet(const std::filesystem::path& csv, const std::filesystem::path& out);

}  // namespace chidon::data
