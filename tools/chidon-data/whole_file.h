#pragma once
// A file read whole, for the data tools.

#include <filesystem>
#include <optional>
#include <string>

namespace datatools {

// Nothing when the path is not a readable regular file.
std::optional<std::string> readWholeFile(const std::filesystem::path& path);

}  // namespace datatools
