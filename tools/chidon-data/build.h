#pragma once
// chidon-data build: the sources of data/ (UTF-8, logical order) into the game's own files.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/result.h"

namespace chidon::data {

struct BuildOptions {
  // Sources still being written: a missing source is skipped with a note instead of failing.
  bool partial = false;
};

struct BuildResult {
  std::vector<std::string> problems;  // "FILE:LINE: ..." one line each; the build failed when any
  std::vector<std::string> notes;
  std::vector<std::string> warnings;  // things the build made but that the game will not use
};

// The line that refuses DIR for SRC: DIR is SRC (the built start.txt would replace its UTF-8 source), or
// lies inside it and holds files of the sources' kinds (recipes, text files but the instructions).
runtime::Result<void> checkBuildPlaces(const std::filesystem::path& source, const std::filesystem::path& out);

// The source of a picture in SRC: pictures/STEM.recipe.
std::filesystem::path recipeOf(const std::filesystem::path& source, std::string_view pictureStem);

// Makes the whole data directory DIR from the sources SRC: DIR/STEM.trv for every topic of the game's
// topic table from SRC/questions/STEM.txt, DIR/start.txt from SRC/start.txt, and each picture of the
// game, with its palette file when the game keeps one, from SRC/pictures/STEM.recipe. A file whose
// source has a problem is not written; every source is read, so one pass names every problem.
BuildResult buildDataDirectory(const std::filesystem::path& source, const std::filesystem::path& out,
                               const BuildOptions& options);

}  // namespace chidon::data
