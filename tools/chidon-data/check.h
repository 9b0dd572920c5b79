#pragma once
// chidon-data check: everything the game needs of a data directory, ours or one from elsewhere.

#include <filesystem>
#include <string>
#include <vector>

namespace chidon::data {

struct CheckOptions {
  // Sources still being written: a missing file, or a question file with too few questions, is a note.
  bool partial = false;
};

struct CheckResult {
  std::vector<std::string> problems;  // "FILE: where: what", one line each
  std::vector<std::string> notes;
  std::vector<std::string> warnings;  // what the game plays but never uses, such as questions past its count
};

// Every problem of the directory in one pass: a file's problem does not hide another's. sources: what
// the directory was built from (what chidon-data build read), when it is at hand; empty when it is not.
// A problem that comes from a source then points at it, and at its line where it has one:
// "SRC/questions/sites.txt:41: sites.trv: question 12, fields 2-3 (x, y): ...". The sources are then
// checked too, as the build checks them, and each file is held against what its source builds to now
// (source_freshness.h).
CheckResult checkDataDirectory(const std::filesystem::path& dir, const CheckOptions& options,
                               const std::filesystem::path& sources = {});

// Words that make a map question one about water (its place may then lie on a lake or river): a word
// of the question, a leading ה dropped, that is one of these.
bool isWaterQuestion(std::string_view questionUtf8);

}  // namespace chidon::data
