#pragma once
// Where the running executable lies, for what is built or installed beside it (the data directory, and
// anything else the program loads from its own installation). Read from the system on every call, so a
// moved or copied installation finds its own files, not those of the place it was built for.

#include <filesystem>

#include "runtime/result.h"

namespace chidon::platform {

// The directory that holds the running executable (/proc/self/exe, symbolic links resolved), or why it
// is not known.
runtime::Result<std::filesystem::path> executableDirectory();

}  // namespace chidon::platform
