/*
 * Checks how TextFile and BinaryFile read the game's data files and which report ends the program
 * when reading cannot go on. A typical test writes bytes with data.write, opens the file by its
 * bare name and reads it piece by piece; the path that write returns starts the expected message.
 * Reports arrive as a thrown ProgramEnd, so failing calls run inside errorReportOf, which turns
 * the exception into its message. readWholeFile hands its error back in a Result instead, with the
 * same wording.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "runtime/binary_file.h"
#include "runtime/files.h"
#include "runtime/program.h"
#include "runtime/text_file.h"
#include "test_backend.h"

namespace chidon {

namespace {

// The message of the error report that ends the program while body runs.
template <typename Body>
std::string errorReportOf(Body body) {
  // Only ProgramEnd is caught; another exception passes through and fails the test by itself. If
  // body returns normally, a failure is recorded and the empty string goes back to the caller's
  // comparison.
  try {
    body();
  } catch (const runtime::ProgramEnd& end) {
    EXPECT_EQ(end.ending, runtime::Ending::Error);
    return end.message;
  }
  ADD_FAILURE() << "no error report";
  return {};
}

// The backend is declared first, so it exists before the data directory is made and outlives it.
// The directory takes the name of the running test, which keeps tests of different names apart.
class FilesTest : public ::testing::Test {
 protected:
  TestBackend backend;
  DataDirectory data{::testing::UnitTest::GetInstance()->current_test_info()->name()};
};

// The end is tested before each read, because reading a field past the end throws an error report.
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
  // The Ctrl-Z literal is split in two because a hex escape takes in as many hex digits as follow:
  // the c of the next field would become part of the number.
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

// A value is rounded first, with halves going away from zero, and then reduced to its low 16 bits
// as a signed number: 70000 - 65536 = 4464, and 32768 becomes -32768. Text after a leading number
// is ignored, and a field without a number counts as 0. The twenty nines are 10^20 - 1; 65536
// divides 10^20, so the result is -1.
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
    // The 5 behind each field shows that a bad or empty one is used up exactly once.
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
  // Only the integer read passes the empty lines; readField would return them as empty fields.
  EXPECT_EQ(file.readInteger(), -4);
  EXPECT_EQ(file.readField(), "last");
  EXPECT_TRUE(file.atEnd());
}

TEST_F(FilesTest, ReadingPastTheEndNamesTheFileAndThePlace) {
  const std::string path = data.write("q.trv", "1,2,3,4,5,6,7,8,9,10,11\r\n");
  {
    TextFile file("q.trv");
    // The failing read is field 12. With 5 fields to a record, two records take up 10, so it is
    // field 2 of question 3. Without this call the report gives the plain field number, as below.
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

TEST_F(FilesTest, FilesThatCannotBeReadWholeAreReportedWithoutWaiting) {
  // Each is made in the data directory under its name; nothing may block, grow without end or be read
  // in part.
  const auto sized = [this](const char* name, std::uint64_t bytes) {
    // resize_file needs an existing file, so an empty one is created and closed first.
    std::ofstream(data.path() / name).close();
    std::filesystem::resize_file(data.path() / name, bytes);  // sparse: no disk is used
  };
  struct Case {
    const char* rule;
    const char* name;
    std::function<void()> make;
    std::string problem;  // after "PATH: "
  };
  const std::vector<Case> cases{
      {"a missing file cannot be opened, and says why", "missing.trv", [] {},
       "cannot be opened (no such file or directory)"},
      {"a directory is not a file", "folder.trv",
       [this] { std::filesystem::create_directory(data.path() / "folder.trv"); },
       "is a directory, not a file"},
      {"a symlink loop cannot be opened, and says why", "loop.trv",
       [this] {
         // The two links point at each other, so following either one never reaches a file.
         std::filesystem::create_symlink("loop2.trv", data.path() / "loop.trv");
         std::filesystem::create_symlink("loop.trv", data.path() / "loop2.trv");
       },
       "cannot be opened (a loop of links)"},
      {"a device is refused unread", "zero.trv",
       [this] { std::filesystem::create_symlink("/dev/zero", data.path() / "zero.trv"); },
       "is not a regular file (a device, a pipe or a socket)"},
      {"a pipe is refused without waiting for a writer", "pipe.trv",
       [this] { ASSERT_EQ(mkfifo((data.path() / "pipe.trv").c_str(), 0600), 0); },
       "is not a regular file (a device, a pipe or a socket)"},
      {"a file one byte above 16 MiB is too large", "huge.trv",
       [&sized] { sized("huge.trv", runtime::kLargestFileBytes + 1); },
       "is larger than 16 MiB, too large for a data file"},
  };
  for (const Case& c : cases) {
    c.make();
    const std::string path = (data.path() / c.name).string();
    // The file object is made inside the lambda because the constructor itself throws the report;
    // no read is needed.
    EXPECT_EQ(errorReportOf([&] { TextFile file(c.name); }), path + ": " + c.problem) << c.rule;
    EXPECT_EQ(errorReportOf([&] { BinaryFile file(c.name); }), path + ": " + c.problem) << c.rule;
    const runtime::Result<std::vector<std::uint8_t>> read = runtime::readWholeFile(path);
    EXPECT_EQ(read.error(), path + ": " + c.problem) << c.rule << ": the same line for key scripts";
  }
}

TEST_F(FilesTest, AFileOfExactly16MiBIsRead) {
  // The file starts with 7 bytes, and resizing extends it with zeros to the largest size still
  // accepted. The single read must deliver all of it, so the next byte is already past the end.
  const std::string path = data.write("big.pal", "1,2,3\r\n");
  std::filesystem::resize_file(path, runtime::kLargestFileBytes);
  BinaryFile file("big.pal");
  std::vector<std::uint8_t> all(runtime::kLargestFileBytes);
  file.read(all);
  EXPECT_EQ(all[0], '1');
  EXPECT_EQ(all.back(), 0) << "the rest of the file is zeros";
  EXPECT_EQ(errorReportOf([&] { file.readByte(); }), path + ": ends too soon");
}

// The line feed in the name is reported as a backslash and an n, and the byte 1 as \x01.
TEST_F(FilesTest, AReportNamesTheFileEscaped) {
  // A name from the command line may hold any byte; the report stays one line.
  EXPECT_EQ(
      errorReportOf([&] { TextFile file("new\nline\x01.trv"); }),
      (data.path() / "new\\nline\\x01.trv").string() + ": cannot be opened (no such file or directory)");
}

TEST_F(FilesTest, BinaryFilesReadBytesWordsAndBlocks) {
  const std::string path = data.write("p.pal", std::string("\x34\x12\xFE\xFF\x07\xAA\xBB\xCC", 8));
  // The reads use up the 8 bytes exactly: two words, one byte and a block of three. The bytes FE
  // FF make 0xFFFE, which is 65534 - 65536 = -2 as a signed word.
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
    // Four bytes are asked for and three are there: a block that cannot be filled is reported, not
    // returned in part.
    EXPECT_EQ(errorReportOf([&] { file.read(block); }), path + ": ends too soon");
  }
  {
    BinaryFile file("s.pal");
    file.readWord();
    // The first word leaves one byte, and half a word is reported as an end too.
    EXPECT_EQ(errorReportOf([&] { file.readWord(); }), path + ": ends too soon");
  }
}

}  // namespace

}  // namespace chidon
