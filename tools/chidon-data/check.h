#pragma once
// chidon-data check: everything the game needs of a data directory, ours or one from elsewhere.

#include <filesystem>
#include <string>
#include <vector>

namespace datatools {

struct CheckOptions {
  // Sources still being written: a missing question file, or one with too few questions, is a note.
  bool partial = false;
};

struct CheckResult {
  std::vector<std::string> problems;  // "FILE: where: what", one line each
  std::vector<std::string> notes;
};

CheckResult checkDataDirectory(const std::filesystem::path& dir, const CheckOptions& options);

// Words that make a map question one about water (its place may then lie on a lake or river): a word
// of the question, a leading ה dropped, that is one of these.
bool isWaterQuestion(std::string_view questionUtf8);

}  // namespace datatools
