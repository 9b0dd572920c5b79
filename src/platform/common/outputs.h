#pragma once
// What runs write for people and tools to read back: whole files, and numbers in them.

#include <string>
#include <string_view>

#include "runtime/result.h"

namespace platform {

// Writes bytes to path, replacing whatever was there. The failure names the file: "PATH: cannot be
// written".
runtime::Result<void> writeFile(const std::string& path, std::string_view bytes);

// A number as the outputs write it: plain decimal notation, as few digits as read back exactly.
std::string decimal(double value);

}  // namespace platform
