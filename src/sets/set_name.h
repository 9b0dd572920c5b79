#pragma once
// How a question set is told from a data directory by its name, for the command line and the page: a
// .chidon file, or a spreadsheet (.csv) that is made one in memory.

#include <string_view>

#include "runtime/ascii.h"

namespace chidon::sets {

inline constexpr std::string_view kSetExtension = ".chidon";
inline constexpr std::string_view kSpreadsheetExtension = ".csv";

inline bool isQuestionSetName(std::string_view path) {
  return runtime::endsInExtension(path, kSetExtension);
}

inline bool isSpreadsheetName(std::string_view path) {
  return runtime::endsInExtension(path, kSpreadsheetExtension);
}

// What is played, checked and printed as a set: a question set or a spreadsheet.
inline bool isSetFileName(std::string_view path) {
  return isQuestionSetName(path) || isSpreadsheetName(path);
}

}  // namespace chidon::sets
