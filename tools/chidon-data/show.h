#pragma once
// chidon-data show: a question file of the game printed in the source format (UTF-8, logical order),
// so that building what it prints gives the same file back.

#include <filesystem>
#include <string>

#include "runtime/result.h"

namespace chidon::data {

// The source text; else "PATH: cannot be read", or "PATH: not a question file: " and the first thing
// that says so (a byte no text holds, a line that is not one question, a place that is no number).
runtime::Result<std::string> showQuestionFile(const std::filesystem::path& path);

}  // namespace chidon::data
