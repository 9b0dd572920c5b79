#pragma once
// How a question set is told from a data directory by its name, for the command line and the page.

#include <cctype>
#include <string_view>

namespace chidon::sets {

inline constexpr std::string_view kSetExtension = ".chidon";

// The name ends in kSetExtension, in any letter case.
inline bool isQuestionSetName(std::string_view path) {
  if (path.size() < kSetExtension.size()) return false;
  const std::string_view end = path.substr(path.size() - kSetExtension.size());
  for (std::size_t i = 0; i < end.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(end[i])) != kSetExtension[i]) return false;
  }
  return true;
}

}  // namespace chidon::sets
