#pragma once
// Latin letters in any case, for the keywords, tokens and file name endings people type: the rest of a
// text (Hebrew in UTF-8 included) stays as it is.

#include <cctype>
#include <string>
#include <string_view>

namespace chidon::runtime {

// The blanks a field or a line of the data files may start with.
inline bool isSpaceOrTab(char c) {
  return c == ' ' || c == '\t';
}

inline std::string asciiLowered(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// The name ends in extension (given in lower case), in any letter case.
inline bool endsInExtension(std::string_view name, std::string_view extension) {
  return name.size() >= extension.size() &&
         asciiLowered(name.substr(name.size() - extension.size())) == extension;
}

}  // namespace chidon::runtime
