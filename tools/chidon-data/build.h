#pragma once
// chidon-data build: the sources of data/ (UTF-8, logical order) into the game's own files.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "picgen/canvas.h"
#include "runtime/result.h"

namespace chidon::data {

struct BuildOptions {
  // Sources still being written: a missing source, or a topic short of questions, is a note instead
  // of a problem.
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

// A file of the data directory as its source makes it, before it is written.
struct MadeFile {
  std::string name;                       // in the data directory
  std::filesystem::path source;           // what it is made from
  std::string bytes;                      // a text file's content
  std::optional<picgen::Canvas> picture;  // a picture, written as a GIF
};

struct MadeFiles {
  std::vector<MadeFile> files;  // those whose sources have no problem
  BuildResult result;
};

// The source of a picture in SRC: pictures/STEM.recipe.
std::filesystem::path recipeOf(const std::filesystem::path& source, std::string_view pictureStem);

// Every file of the data directory from the sources SRC, in memory: STEM.trv for every topic of the
// game's topic table from SRC/questions/STEM.txt, start.txt from SRC/start.txt, and each picture of
// the game, with its palette file when the game keeps one, from SRC/pictures/STEM.recipe. Every source
// is read, so one pass names every problem; a topic with fewer questions than the game draws from is
// one, since the game would end with an error when it draws a question past them.
MadeFiles makeDataFiles(const std::filesystem::path& source, const BuildOptions& options);

// Makes the whole data directory DIR from the sources SRC (makeDataFiles); a file whose source has a
// problem is not written, and nothing is when DIR would be written over SRC (checkBuildPlaces).
BuildResult buildDataDirectory(const std::filesystem::path& source, const std::filesystem::path& out,
                               const BuildOptions& options);

}  // namespace chidon::data
