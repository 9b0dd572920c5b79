#pragma once
// The numbers that runs write for people and tools to read back, and the same numbers read from the
// command line and key scripts. The numbers are converted the same way on every
// platform the program is built for (not every standard library converts floating point in <charconv>).

#include <optional>
#include <string>
#include <string_view>

#include "runtime/result.h"

namespace chidon::platform {

// A number as the outputs write it: plain decimal notation with as few digits after the point as read
// back exactly (0.5, 440, 261.6255653005986). Not finite: "0".
std::string decimal(double value);

// "[-]DIGITS[.DIGITS]" (digits on at least one side of the point) as the nearest double; nothing for
// any other text, exponents and "inf" included.
std::optional<double> parseDecimal(std::string_view text);

// Why parseDecimal gives nothing for text, in words for a message: "it has an exponent; ...", "too large
// a number", "a number here is digits with at most one point".
std::string whyNotDecimal(std::string_view text);

}  // namespace chidon::platform
