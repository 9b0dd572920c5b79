#pragma once
#include <cstdint>
#include <string_view>

namespace chidon {

// A typed text read as a decimal number: the value of its leading digits, 0 when it does not begin with
// a digit (so "7" is 7, "0007" is 7, "x" and "" are 0). Keys and stakes are at most four digits.
std::int16_t textValue(std::string_view text);

}  // namespace chidon
