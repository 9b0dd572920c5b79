#pragma once
// chidon-data show: a question file of the game printed in the source format (UTF-8, logical order),
// so that building what it prints gives the same file back.

#include <filesystem>
#include <optional>
#include <string>

namespace datatools {

// Nothing when the file cannot be read; error then says why.
std::optional<std::string> showQuestionFile(const std::filesystem::path& path, std::string& error);

}  // namespace datatools
