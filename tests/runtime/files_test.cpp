#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/binary_file.h"
#include "runtime/program.h"
#include "runtime/text_file.h"
#include "test_backend.h"

namespace {

// The message of the error report that ends the program while body runs.
template <typename Body>
std::string errorReportOf(Body body) {
  try {
    body();
  } catch (const runtime::ProgramEnd& end) {
    EXPECT_EQ(end.ending, runtime::Ending::Error);
    return end.message;
  }
  ADD_FAILURE() << "no error report";
  return {};
}

class FilesTest : public ::testing::Test {
 protected:
  TestBackend backend;
  DataDirectory data{::testing::UnitTest::GetInstance()->current_test_info()->name()};
};

std::vector<std::string> allFields(TextFile& file) {
  std::vector<std::string> fields;
  while (!file.atEnd()) fields.push_back(file.readField());
  return fields;
}

TEST_F(FilesTest, FieldsAreReadTheGamesWay) {
  struct Case {
    const char* rule;
    std::string bytes;
    std::vector<std::string> fields;
  };
  const Case cases[] = {
      {"commas and CR LF end fields", "a,b\r\nc\r\n", {"a", "b", "c"}},
      {"LF and a lone CR end lines too", "a\nb\rc", {"a", "b", "c"}},
      {"leading blanks and tabs are skipped, inner and trailing ones kept", "  \t x y ,z", {"x y ", "z"}},
      {"a quoted field keeps its commas", "\"x, y\",z", {"x, y", "z"}},
      {"what follows the closing quote is dropped", "  \"x\" junk,z\n", {"x", "z"}},
      {"an unclosed quote ends at the line end", "\"open, still\nnext", {"open, still", "next"}},
      {"an unclosed quote ends at the end of the file", "\"open", {"open"}},
      {"an empty line is an empty field", "a\n\nb\n", {"a", "", "b"}},
      {"two commas hold an empty field", "a,,b", {"a", "", "b"}},
      {"a Ctrl-Z ends the file",
       "a,b\x1A"
       "c,d",
       {"a", "b"}},
      {"a Ctrl-Z ends a field", "a,b\x1A", {"a", "b"}},
      {"trailing blank lines are no fields", "a\r\n  \r\n\t\n", {"a"}},
      {"a comma before the end leaves nothing", "a,\n", {"a"}},
      {"code page 862 bytes pass unchanged", "\x80\x9A,\"\x8D\x95\"", {"\x80\x9A", "\x8D\x95"}},
      {"an empty file has no fields", "", {}},
  };
  for (const Case& c : cases) {
    data.write("t.trv", c.bytes);
    TextFile file("t.trv");
    EXPECT_EQ(allFields(file), c.fields) << c.rule;
  }
}

TEST_F(FilesTest, IntegersAreRoundedAndKeptTo16Bits) {
  struct Case {
    const char* field;
    std::int16_t value;
  };
  const Case cases[] = {
      {"12", 12},     {" -7", -7}, {"+3", 3},        {"2.5", 3},        {"-2.5", -3},
      {"2.49", 2},    {".7", 1},   {"32767", 32767}, {"32768", -32768}, {"70000", 4464},
      {"-65537", -1}, {"abc", 0},  {"", 0},          {"7x", 7},         {"99999999999999999999", -1},
  };
  for (const Case& c : cases) {
    data.write("n.trv", std::string(c.field) + ",5");
    TextFile file("n.trv");
    EXPECT_EQ(file.readInteger(), c.value) << c.field;
    EXPECT_EQ(file.readInteger(), 5) << "the field after " << c.field;
  }
}

TEST_F(FilesTest, IntegersSkipEmptyLinesAndMixWithFields) {
  data.write("q.trv", "\"name\",10\r\n\r\n\r\n  -4\r\nlast\r\n");
  TextFile file("q.trv");
  EXPECT_EQ(file.readField(), "name");
  EXPECT_EQ(file.readInteger(), 10);
  EXPECT_EQ(file.readInteger(), -4);
  EXPECT_EQ(file.readField(), "last");
  EXPECT_TRUE(file.atEnd());
}

TEST_F(FilesTest, ReadingPastTheEndNamesTheFileAndThePlace) {
  const std::string path = data.write("q.trv", "1,2,3,4,5,6,7,8,9,10,11\r\n");
  {
    TextFile file("q.trv");
    file.describeRecords(5, "question");
    for (int i = 0; i < 11; ++i) file.readField();
    EXPECT_EQ(errorReportOf([&] { file.readField(); }),
              path + ": ends too soon inside question 3 (field 2 of 5)");
  }
  {
    TextFile file("q.trv");
    for (int i = 0; i < 11; ++i) file.readInteger();
    EXPECT_EQ(errorReportOf([&] { file.readInteger(); }), path + ": ends too soon at field 12");
  }
}

TEST_F(FilesTest, FilesThatCannotBeOpenedAreReported) {
  std::filesystem::create_directory(data.path() / "folder.trv");
  for (const char* name : {"missing.trv", "folder.trv"}) {
    const std::string path = (data.path() / name).string();
    EXPECT_EQ(errorReportOf([&] { TextFile file(name); }), path + ": cannot be opened");
    EXPECT_EQ(errorReportOf([&] { BinaryFile file(name); }), path + ": cannot be opened");
  }
}

TEST_F(FilesTest, BinaryFilesReadBytesWordsAndBlocks) {
  const std::string path = data.write("p.pal", std::string("\x34\x12\xFE\xFF\x07\xAA\xBB\xCC", 8));
  BinaryFile file("p.pal");
  EXPECT_EQ(file.readWord(), 0x1234) << "low byte first";
  EXPECT_EQ(file.readWord(), -2) << "words are signed";
  EXPECT_EQ(file.readByte(), 7);
  std::array<std::uint8_t, 3> block{};
  file.read(block);
  EXPECT_EQ(block, (std::array<std::uint8_t, 3>{0xAA, 0xBB, 0xCC}));
  EXPECT_EQ(errorReportOf([&] { file.readByte(); }), path + ": ends too soon");
}

TEST_F(FilesTest, BinaryReadsPastTheEndAreReported) {
  const std::string path = data.write("s.pal", "\x01\x02\x03");
  {
    BinaryFile file("s.pal");
    std::array<std::uint8_t, 4> block{};
    EXPECT_EQ(errorReportOf([&] { file.read(block); }), path + ": ends too soon");
  }
  {
    BinaryFile file("s.pal");
    file.readWord();
    EXPECT_EQ(errorReportOf([&] { file.readWord(); }), path + ": ends too soon");
  }
}

}  // namespace
