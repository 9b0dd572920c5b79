#pragma once
// The game's text files field by field: writing them the way the game reads them, and reading them
// through the game's own field splitter (runtime/fields.h), whose fields keep their line numbers and
// what chidon-data reports (a quote left open, text dropped after a closing quote).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/fields.h"
#include "runtime/result.h"

namespace datatools {

// One field for a file of the game, quoted when it holds a comma; or why the game's reader could not
// give it back as it is.
runtime::Result<std::string> fieldForGame(std::string_view cp862);
// One line of fields, ending in CR LF.
std::string lineForGame(const std::vector<std::string>& fields);

// A file of the game read whole and split as the game splits it; else "PATH: cannot be read".
runtime::Result<std::vector<runtime::Field>> readGameFile(const std::filesystem::path& path);
// Fields per line, for files that keep one record a line (empty lines count as one empty field).
std::vector<int> fieldsPerLine(const std::vector<runtime::Field>& fields);

// TextFile::readInteger's reading: a sign, digits, the first fraction digit rounds.
std::optional<int> integerOfField(std::string_view text);

}  // namespace datatools
