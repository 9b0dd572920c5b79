#pragma once
// Where the data files are: a bare name is looked up in the run's data directory.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace runtime {

std::string dataPath(std::string_view name);
// The whole file, or nothing when it cannot be opened.
std::optional<std::vector<std::uint8_t>> readWholeFile(const std::string& path);

}  // namespace runtime
