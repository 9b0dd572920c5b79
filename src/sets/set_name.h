#pragma once
// How a question set is told from a data directory by its name, for the command line and the page: a
// .chidon file, or a spreadsheet (.csv) that is made one in memory.

#include <cctype>
#include <string_view>

namespace chidon::sets {

inline constexpr std::string_view kSetExtension = ".chidon";
inline constexpr std::string_view kSpreadsheetExtension = ".csv";

// The name ends in extension, in any letter case.
inline bool endsInExtension(std::string_view path, std::string_view extension) {
  if (path.size() < extension.size()) return false;
  const std::string_view end = path.substr(path.size() - extension.size());
  for (std::size_t i = 0; i < end.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(end[i])) != extension[i]) return false;
  }
  return true;
}

inline bool isQuestionSetName(std::string_view path) {
  return endsInExtension(path, kSetExtension);
}

inline bool isSpreadsheetName(std::string_view path) {
  return endsInExtension(path, kSpreadsheetExtension);
}

// What is played, checked and printed as a set: a question set or a spreadsheet.
inline bool isSetFileName(std::string_view path) {
  return isQuestionSetName(path) || isSpreadsheetName(path);
}

}  // namespace chidon::sets
