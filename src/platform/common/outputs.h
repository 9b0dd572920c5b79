#pragma once
// What runs write for people and tools to read back: whole files, and numbers in them.

#include <optional>
#include <string>
#include <string_view>

#include "runtime/result.h"

namespace platform {

// Writes bytes to path, replacing whatever was there. The failure names the file: "PATH: cannot be
// written".
runtime::Result<void> writeFile(const std::string& path, std::string_view bytes);

// A number as the outputs write it: plain decimal notation, as few digits as read back exactly.
std::string decimal(double value);

// A number as --seed and the key script's <seed:N> take it: an optional sign, then digits with an optional
// fraction, in plain decimal notation (what decimal() writes reads back exactly). Nothing for any other
// text, or a number out of range.
std::optional<double> parseDecimal(std::string_view text);

}  // namespace platform
