#pragma once
// chidon-data pack: the sources of a data directory (data/'s layout) as one question set, the .chidon
// file a teacher starts from; the build ships the bundled set that way, made from data/.

#include <filesystem>
#include <string>
#include <vector>

namespace chidon::data {

struct PackResult {
  std::vector<std::string> problems;  // the set is written only when there is none
  std::vector<std::string> warnings;
};

// Packs SRC/questions/STEM.txt of every topic of the game's topic table, under its menu name, and
// SRC/start.txt into the set OUT; the set is read back as the game reads it, and written only when it
// plays.
PackResult packSources(const std::filesystem::path& source, const std::filesystem::path& out);

}  // namespace chidon::data
