// What runs write: numbers in plain decimals that read back exactly, and whole files whose failure names
// the file.

#include "platform/common/outputs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include "fixtures/data_set.h"

namespace platform {
namespace {

TEST(Decimal, PlainNotationWithTheFewestDigitsThatReadBack) {
  struct Case {
    const char* rule;
    double value;
    const char* text;
  };
  const Case cases[] = {
      {"a whole number has no point", 3.0, "3"},
      {"zero", 0.0, "0"},
      {"a fraction as short as it reads back", 0.1, "0.1"},
      {"negative numbers keep their sign", -2.25, "-2.25"},
      {"small numbers are not written with an exponent", 1e-7, "0.0000001"},
      {"nor are large ones", 1e21, "1000000000000000000000"},
      {"a tone's length in seconds", 0.0625, "0.0625"},
      {"not a number is written as 0", std::nan(""), "0"},
      {"nor is infinity", std::numeric_limits<double>::infinity(), "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(decimal(c.value), c.text) << c.rule;
  EXPECT_EQ(std::stod(decimal(1.0 / 3.0)), 1.0 / 3.0) << "reads back exactly";
}

TEST(WriteFile, ReplacesTheFileOrNamesItInTheFailure) {
  fixtures::TempDir dir("outputs");
  const std::string path = dir.file("out.txt");
  ASSERT_TRUE(writeFile(path, "a longer first text"));
  const runtime::Result<void> written = writeFile(path, std::string("b\0c", 3));
  ASSERT_TRUE(written) << written.error();
  std::ifstream in(path, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
            std::string("b\0c", 3))
      << "the bytes as they are, and nothing of what was there before";

  const std::string nowhere = dir.file("no/dir/out.txt");
  const runtime::Result<void> failed = writeFile(nowhere, "x");
  EXPECT_FALSE(failed);
  EXPECT_EQ(failed.error(), nowhere + ": cannot be written");
}

}  // namespace
}  // namespace platform
