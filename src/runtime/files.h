#pragma once
// Where the data files are, and reading them: a bare name is looked up in the run's data directory.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/result.h"

namespace runtime {

std::string dataPath(std::string_view name);
// The whole file, or the line that says why it cannot be read.
Result<std::vector<std::uint8_t>> readWholeFile(const std::string& path);
// A data file of the game, whole. One that cannot be opened ends the program with an error report.
std::vector<std::uint8_t> readDataFile(const std::string& path);

}  // namespace runtime
