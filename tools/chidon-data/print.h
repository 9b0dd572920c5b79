#pragma once
// chidon-data print: the printable page (printable_page.h) of a question set, a spreadsheet or a
// directory of sources, written only when what it is made from has no problem.

#include <filesystem>
#include <string>
#include <vector>

namespace chidon::data {

struct PrintResult {
  std::vector<std::string> problems;  // of the set, one line each, as check and import say them
  std::vector<std::string> warnings;
};

PrintResult printSet(const std::filesystem::path& set, const std::filesystem::path& out);

}  // namespace chidon::data
