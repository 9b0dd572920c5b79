// The game's TextFile and chidon-data's reader of the game's files read the same bytes alike: each
// field case, and every text file of the bundled data set.

#include "game_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "fixtures/data_set.h"
#include "fixtures/field_cases.h"
#include "runtime/text_file.h"
#include "tools/tool_files.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> readByTheGame(const fs::path& path) {
  TextFile file(path.string());
  std::vector<std::string> fields;
  while (!file.atEnd()) fields.push_back(file.readField());
  return fields;
}

// A failed read is recorded as a test failure and gives an empty list. EXPECT is used because
// gtest's ASSERT macros cannot return from a function that has a value to return, so the `if` has
// to guard the access.
std::vector<std::string> readByChidonData(const fs::path& path) {
  const runtime::Result<std::vector<runtime::Field>> read = datatools::readGameFile(path);
  EXPECT_TRUE(read) << read.error();
  std::vector<std::string> fields;
  if (read) {
    for (const runtime::Field& field : *read) fields.push_back(field.text);
  }
  return fields;
}

// The case's own list fixes how many fields there are, and the game's reading then serves as the
// reference for the text of each field.
TEST(GameFiles, TheGameAndChidonDataReadEachFieldCaseAlike) {
  const fixtures::TempDir dir("field-cases");
  const fs::path path = fs::path(dir.path()) / "case.trv";
  for (const fixtures::FieldCase& c : fixtures::kFieldCases) {
    tooltests::writeFile(path, c.bytes);
    const std::vector<std::string> game = readByTheGame(path);
    EXPECT_EQ(game.size(), c.fields.size()) << c.rule;
    EXPECT_EQ(readByChidonData(path), game) << c.rule;
  }
}

TEST(GameFiles, TheGameAndChidonDataReadTheBundledFilesAlike) {
  // Gathers the extensions met, so that the count at the end fails if the directory is empty or
  // lacks one of the three kinds.
  std::set<fs::path> kinds;  // question files, the instructions, palettes: each kind is there
  for (const fs::directory_entry& entry : fs::directory_iterator(tooltests::builtDataDir())) {
    const fs::path& path = entry.path();
    if (path.extension() != ".trv" && path.extension() != ".txt" && path.extension() != ".pal") continue;
    kinds.insert(path.extension());
    const std::vector<std::string> game = readByTheGame(path);
    // Two empty lists would compare equal, so a file that neither reader could read must be caught
    // here.
    EXPECT_FALSE(game.empty()) << path;
    EXPECT_EQ(readByChidonData(path), game) << path;
  }
  EXPECT_EQ(kinds.size(), 3u);
}

}  // namespace
