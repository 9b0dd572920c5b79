// What runs write: numbers in plain decimals that read back exactly (and the same numbers read, or why
// a text is none).

#include "platform/common/outputs.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <system_error>
#include <vector>

namespace chidon::platform {
namespace {

// Each text is compared byte for byte, so a digit too few or too many fails. 1 / 18.2 needs 17
// significant digits to read back, 0.1 only one.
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
      {"a tick is 1/18.2 of a second", 1 / 18.2, "0.054945054945054944"},
      {"a note's frequency keeps all the digits it needs", 261.6255653005986, "261.6255653005986"},
      {"not a number is written as 0", std::nan(""), "0"},
      {"nor is infinity", std::numeric_limits<double>::infinity(), "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(decimal(c.value), c.text) << c.rule;
  // Equality without a tolerance: a text cut short by a digit would read back as another double.
  EXPECT_EQ(std::stod(decimal(1.0 / 3.0)), 1.0 / 3.0) << "reads back exactly";
}

// The shortest round-trip form of the standard library, where it has one: what decimal() must equal.
std::string standardShortest(double value) {
  // Fixed notation can be long: 1e-300, one of the values tried below, takes 302 characters with
  // its point and leading zeros.
  char buffer[400];
  // Without a precision, to_chars gives the fewest digits that read back; the fixed format keeps
  // it from switching to an exponent.
  const auto [end, status] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  EXPECT_EQ(status, std::errc());
  // to_chars writes no terminating null, so the string is built from the range up to end.
  return std::string(buffer, end);
}

// Times, frequencies and lengths as the outputs write them: decimal() gives the standard library's bytes,
// so the outputs are the same where both exist.
TEST(Decimal, EqualsTheStandardShortestFormForTheOutputsRange) {
  // The fixed seed gives the same values from run to run with the same standard library, so a
  // failure can be repeated.
  std::mt19937_64 generator(20240607);
  // 0.1 + 0.2 needs 17 digits (0.30000000000000004), and 9007199254740991 is 2^53 - 1, at the end
  // of the range where doubles hold all whole numbers.
  std::vector<double> values = {1.0 / 3, 2.0 / 3, 0.1 + 0.2, 1e-300, 9007199254740991.0, 86399.99, 3600.125};
  std::uniform_real_distribution<double> seconds(0, 86400);
  std::uniform_real_distribution<double> small(0, 1e-3);
  for (int i = 0; i < 20000; ++i) {
    values.push_back(seconds(generator));
    values.push_back(small(generator));
    values.push_back(std::round(seconds(generator) * 48000) / 48000);  // whole samples at 48 kHz
  }
  // ASSERT stops at the first of some 60,000 values that differs, instead of printing a failure
  // for each.
  for (double value : values) ASSERT_EQ(decimal(value), standardShortest(value)) << value;
}

TEST(ParseDecimal, ReadsPlainDecimalsOnly) {
  struct Case {
    const char* rule;
    std::string text;
    std::optional<double> value;
  };
  const Case cases[] = {
      {"digits", "12345", 12345},
      {"digits with a fraction", "3.25", 3.25},
      {"no digits before the point", ".5", 0.5},
      {"no digits after the point", "5.", 5},
      {"a minus sign", "-2.5", -2.5},
      {"the nearest double of a long fraction", "0.1000000000000000055511151231257827", 0.1},
      {"nothing", "", std::nullopt},
      {"a point alone", ".", std::nullopt},
      {"a sign alone", "-", std::nullopt},
      {"two points", "1.2.3", std::nullopt},
      {"a plus sign", "+1", std::nullopt},
      {"an exponent", "1e3", std::nullopt},
      {"infinity by name", "inf", std::nullopt},
      {"a hexadecimal number", "0x10", std::nullopt},
      {"blanks around the number", " 1", std::nullopt},
      {"a number too large for a double", std::string(400, '9'), std::nullopt},
  };
  // Both sides are optionals, so a refusal where a number is due fails just as a wrong number
  // does. The long fraction has to round to the very double that the literal 0.1 gives.
  for (const Case& c : cases) EXPECT_EQ(parseDecimal(c.text), c.value) << c.rule;
}

TEST(ParseDecimal, SaysWhyATextIsNoDecimal) {
  struct Case {
    const char* rule;
    std::string text;
    std::string why;
  };
  const Case cases[] = {
      {"an exponent", "1e400", "it has an exponent; a number here is digits with at most one point"},
      {"a negative exponent", "-2.5E-3",
       "it has an exponent; a number here is digits with at most one point"},
      {"digits beyond a double", std::string(400, '9'), "too large a number"},
      {"a word", "abc", "a number here is digits with at most one point"},
      {"two points", "1.2.3", "a number here is digits with at most one point"},
  };
  // The same text goes to both functions, the refusal first and then its reason. 1e400 is beyond a
  // double and also has an exponent; the exponent is the reason given.
  for (const Case& c : cases) {
    EXPECT_FALSE(parseDecimal(c.text)) << c.rule;
    EXPECT_EQ(whyNotDecimal(c.text), c.why) << c.rule;
  }
}

}  // namespace
}  // namespace chidon::platform
