#pragma once
// Decimal numbers as the outputs write them and the command line and key scripts read them, the same
// on every platform the program is built for (not every standard library converts floating point with
// <charconv>).

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A number in plain decimal notation with as few digits after the point as read back exactly:
// 0.5, 440, 261.6255653005986. Not finite: "0".
std::string decimal(double value);

// "[-]DIGITS[.DIGITS]" (digits on at least one side of the point) as the nearest double; nothing for
// any other text, exponents and "inf" included.
std::optional<double> parseDecimal(std::string_view text);

}  // namespace platform
