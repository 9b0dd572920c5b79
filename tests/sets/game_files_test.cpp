// The game's TextFile and chidon-data's reader of the game's files read the same bytes alike: each
// field case, and every text file of the bundled data set.

#include "sets/game_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "fixtures/data_set.h"
#include "fixtures/field_cases.h"
#include "fixtures/tool_files.h"
#include "runtime/text_file.h"

namespace chidon {

namespace {

namespace fs = std::filesystem;

// Reads one file of the game through TextFile and through sets::readGameFile and holds the two
// lists of fields against each other. The two helpers turn each reader's result into plain
// strings, so that a test can compare whole lists, order included, with the game's list as the
// yardstick. Small files written to a temporary directory give the odd cases, the built data
// directory the real ones. Numbers have a test of their own, since on some fields the two readers
// are meant to differ.
std::vector<std::string> readByTheGame(const fs::path& path) {
  TextFile file(path.string());
  std::vector<std::string> fields;
  while (!file.atEnd()) fields.push_back(file.readField());
  return fields;
}

// A failed read is recorded by the EXPECT without ending the test, so the result is checked again
// before it is dereferenced; the caller then gets an empty list.
std::vector<std::string> readByChidonData(const fs::path& path) {
  const runtime::Result<std::vector<runtime::Field>> read = sets::readGameFile(path);
  EXPECT_TRUE(read) << read.error();
  std::vector<std::string> fields;
  if (read) {
    for (const runtime::Field& field : *read) fields.push_back(field.text);
  }
  return fields;
}

TEST(GameFiles, TheGameAndChidonDataReadEachFieldCaseAlike) {
  const fixtures::TempDir dir("field-cases");
  const fs::path path = fs::path(dir.path()) / "case.trv";
  for (const fixtures::FieldCase& c : fixtures::kFieldCases) {
    fixtures::writeFile(path, c.bytes);
    const std::vector<std::string> game = readByTheGame(path);
    // Only the number of fields is held against the case here; their texts are compared between
    // the two readers below.
    EXPECT_EQ(game.size(), c.fields.size()) << c.rule;
    EXPECT_EQ(readByChidonData(path), game) << c.rule;
  }
}

// Both read a number through runtime::readNumber: the game leniently, keeping 16 bits; chidon-data
// strictly, saying when a field is no number. The same bytes go through both.
TEST(GameFiles, TheGameAndChidonDataReadNumbersByOneRule) {
  struct Case {
    const char* rule;
    std::string bytes;  // the field as the file holds it
    std::int16_t game;
    std::optional<int> tool;
  };
  // The game's column wraps at 65536: 70000 - 65536 = 4464, and 999999 - 15 * 65536 = 16959.
  const Case cases[] = {
      {"digits", "12", 12, 12},
      {"a sign", "-7", -7, -7},
      {"a plus sign", "+3", 3, 3},
      {"the first fraction digit rounds, halves away from zero", "2.5", 3, 3},
      {"... below zero too", "-2.5", -3, -3},
      {"only the first fraction digit counts", "2.49", 2, 2},
      {"a point without fraction digits", "12.", 12, 12},
      {"a bare fraction: the game rounds it, the tools want digits", ".7", 1, std::nullopt},
      {"the game keeps 16 bits, the tools the whole value", "70000", 4464, 70000},
      {"the largest the tools take", "999999", 16959, 999999},
      {"a larger whole part is no number to the tools", "1000000", 16960, std::nullopt},
      {"the game stops at another byte, the tools want nothing after", "7x", 7, std::nullopt},
      {"no digits", "abc", 0, std::nullopt},
      {"blanks in quotes: the game stops at the first, the tools allow them round", "\" 12 \"", 0, 12},
  };
  const fixtures::TempDir dir("numbers");
  const fs::path path = fs::path(dir.path()) / "number.pal";
  for (const Case& c : cases) {
    // The second field shows that a reader gets past whatever it left of the first: after the 7 of
    // "7x" the next number must still be 5.
    fixtures::writeFile(path, c.bytes + ",5");
    TextFile file(path.string());
    EXPECT_EQ(file.readInteger(), c.game) << c.rule;
    EXPECT_EQ(file.readInteger(), 5) << c.rule << ": the next field";
    const runtime::Result<std::vector<runtime::Field>> fields = sets::readGameFile(path);
    ASSERT_TRUE(fields) << fields.error();
    ASSERT_EQ(fields->size(), 2u) << c.rule;
    EXPECT_EQ(sets::integerOfField(fields->front().text), c.tool) << c.rule;
  }
}

TEST(GameFiles, TheGameAndChidonDataReadTheBundledFilesAlike) {
  std::set<fs::path> kinds;  // question files, the instructions, palettes: each kind is there
  for (const fs::directory_entry& entry : fs::directory_iterator(fixtures::builtDataDir())) {
    const fs::path& path = entry.path();
    if (path.extension() != ".trv" && path.extension() != ".txt" && path.extension() != ".pal") continue;
    kinds.insert(path.extension());
    const std::vector<std::string> game = readByTheGame(path);
    // Two empty lists would compare equal, so a file from which neither reader takes a field has
    // to fail here.
    EXPECT_FALSE(game.empty()) << path;
    EXPECT_EQ(readByChidonData(path), game) << path;
  }
  // Without this count an empty directory, or one that lacks a kind, would pass with nothing
  // compared.
  EXPECT_EQ(kinds.size(), 3u);
}

}  // namespace

}  // namespace chidon
