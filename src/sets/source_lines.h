#pragma once
// The blanks of a source line, as every reader of the question sources takes them: spaces and tabs.

#include <string>
#include <string_view>

namespace chidon::sets {

inline bool isBlankLine(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

// The text without the blanks it begins and ends with.
inline std::string trimmed(std::string_view text) {
  const std::size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string_view::npos) return {};
  return std::string(text.substr(begin, text.find_last_not_of(" \t") - begin + 1));
}

}  // namespace chidon::sets
