#pragma once
// A file read whole, for question sets and the data tools.

#include <filesystem>
#include <string>

#include "runtime/result.h"

namespace chidon::sets {

// The content of a readable regular file; else "PATH: cannot be read".
runtime::Result<std::string> readWholeFile(const std::filesystem::path& path);

}  // namespace chidon::sets
