#pragma once
// chidon-data build: the sources of data/ (UTF-8, logical order) into the game's own files.

#include <filesystem>
#include <string>
#include <vector>

namespace datatools {

struct BuildOptions {
  // Sources still being written: a missing question file is skipped with a note instead of failing.
  bool partial = false;
};

struct BuildResult {
  std::vector<std::string> problems;  // "FILE:LINE: ..." one line each; the build failed when any
  std::vector<std::string> notes;
};

// Writes DIR/STEM.trv for every topic of the game's topic table from SRC/questions/STEM.txt, and
// DIR/start.txt from SRC/start.txt. A file whose source has a problem is not written.
BuildResult buildDataDirectory(const std::filesystem::path& source, const std::filesystem::path& out,
                               const BuildOptions& options);

}  // namespace datatools
