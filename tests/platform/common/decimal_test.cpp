/*
 * Tests writing doubles as plain decimal text and reading such text back. Two tables pair an input
 * with its exact expected result, each row named by its rule, and a further test compares
 * decimal() with std::to_chars on chosen and random values. The writing side expects the shortest
 * digits that read back, without an exponent; the reading side expects std::nullopt for whatever
 * is not a plain decimal.
 */
#include "platform/common/decimal.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "fixtures/case_names.h"

namespace {

using platform::decimal;
using platform::parseDecimal;

// The shortest round-trip form of the standard library, where it has one: what decimal() must equal.
std::string standardShortest(double value) {
  // Fixed notation can be long: 1e-300 takes 302 characters, zeros included.
  char buffer[400];
  // The fixed format is asked for because the default one may choose an exponent. With no
  // precision given, the result is the shortest text that reads back as the same double.
  const auto [end, status] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  EXPECT_EQ(status, std::errc());
  // to_chars writes no closing zero, so the string is built from the two ends.
  return std::string(buffer, end);
}

struct WriteCase {
  const char* rule;
  double value;
  std::string text;
};
// gtest finds this through the namespace of WriteCase, so the two must stay together; failures
// then show the rule instead of raw bytes.
void PrintTo(const WriteCase& c, std::ostream* os) {
  *os << c.rule;
}
class DecimalWrite : public testing::TestWithParam<WriteCase> {};

TEST_P(DecimalWrite, WritesTheShortestExactForm) {
  const WriteCase& c = GetParam();
  EXPECT_EQ(decimal(c.value), c.text);
}

// The expected texts are compared character by character. 1 / 18.2 needs 17 significant digits to
// read back, while 0.1 needs one, although its double is not exactly a tenth. An exponent for 1e-7
// would be text that parseDecimal refuses, as its own table shows with 1e3.
INSTANTIATE_TEST_SUITE_P(
    Values, DecimalWrite,
    testing::Values(WriteCase{"a whole number has no point", 440, "440"}, WriteCase{"zero is 0", 0, "0"},
                    WriteCase{"a binary fraction is written exactly", 0.5, "0.5"},
                    WriteCase{"a decimal fraction keeps only the digits that read back", 0.1, "0.1"},
                    WriteCase{"a note's frequency keeps all the digits it needs", 261.6255653005986,
                              "261.6255653005986"},
                    WriteCase{"a tick is 1/18.2 of a second", 1 / 18.2, "0.054945054945054944"},
                    WriteCase{"small numbers stay in plain notation", 1e-7, "0.0000001"},
                    WriteCase{"negative numbers have a sign", -2.25, "-2.25"},
                    WriteCase{"not a number is 0", std::numeric_limits<double>::quiet_NaN(), "0"},
                    WriteCase{"infinity is 0", std::numeric_limits<double>::infinity(), "0"}),
    fixtures::ruleName<WriteCase>);

// Times, frequencies and lengths as the outputs write them: decimal() must give the standard library's
// bytes, so outputs stay the same where both exist.
TEST(DecimalWrite, EqualsTheStandardShortestFormForTheOutputsRange) {
  // A fixed seed, so that a failure comes back on the next run.
  std::mt19937_64 generator(20240607);
  // Values at the edges: 0.1 + 0.2 needs 17 digits (0.30000000000000004), 1e-300 has a long run of
  // zeros, and 9007199254740991 is 2^53 - 1, near the end of the range where every whole number
  // has its own double.
  std::vector<double> values = {1.0 / 3, 2.0 / 3, 0.1 + 0.2, 1e-300, 9007199254740991.0, 86399.99, 3600.125};
  std::uniform_real_distribution<double> seconds(0, 86400);
  std::uniform_real_distribution<double> small(0, 1e-3);
  for (int i = 0; i < 20000; ++i) {
    values.push_back(seconds(generator));
    values.push_back(small(generator));
    values.push_back(std::round(seconds(generator) * 48000) / 48000);  // whole samples at 48 kHz
  }
  // ASSERT stops at the first difference, so a general fault does not print up to 60007 failures.
  for (double value : values) ASSERT_EQ(decimal(value), standardShortest(value)) << value;
}

// An empty value means the text must be refused, which keeps a refusal distinct from reading 0.
struct ReadCase {
  const char* rule;
  std::string text;
  std::optional<double> value;
};
void PrintTo(const ReadCase& c, std::ostream* os) {
  *os << c.rule;
}
class DecimalRead : public testing::TestWithParam<ReadCase> {};

TEST_P(DecimalRead, ReadsPlainDecimalsOnly) {
  const ReadCase& c = GetParam();
  // Compared exactly and not within a tolerance: the result must be the nearest double, not merely
  // a close one.
  EXPECT_EQ(parseDecimal(c.text), c.value);
}

// The long fraction is the beginning of the exact value of the double 0.1, so it must read as that
// double. Names such as inf, hexadecimal, exponents, a plus sign and leading blanks are all things
// strtod accepts, so a parser that simply passed its text on would fail these rows. The 400 nines
// lie beyond the largest double, about 1.8e308, and must be refused rather than become infinity.
INSTANTIATE_TEST_SUITE_P(
    Texts, DecimalRead,
    testing::Values(ReadCase{"digits", "12345", 12345}, ReadCase{"digits with a fraction", "3.25", 3.25},
                    ReadCase{"no digits before the point", ".5", 0.5},
                    ReadCase{"no digits after the point", "5.", 5}, ReadCase{"a minus sign", "-2.5", -2.5},
                    ReadCase{"the nearest double of a long fraction", "0.1000000000000000055511151231257827",
                             0.1},
                    ReadCase{"nothing", "", std::nullopt}, ReadCase{"a point alone", ".", std::nullopt},
                    ReadCase{"a sign alone", "-", std::nullopt},
                    ReadCase{"two points", "1.2.3", std::nullopt},
                    ReadCase{"a plus sign", "+1", std::nullopt}, ReadCase{"an exponent", "1e3", std::nullopt},
                    ReadCase{"infinity by name", "inf", std::nullopt},
                    ReadCase{"a hexadecimal number", "0x10", std::nullopt},
                    ReadCase{"blanks around the number", " 1", std::nullopt},
                    ReadCase{"a number too large for a double", std::string(400, '9'), std::nullopt}),
    fixtures::ruleName<ReadCase>);

}  // namespace
