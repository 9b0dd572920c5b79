#pragma once
// A number with its noun, in the singular for one: "1 whole question", "2 whole questions".

#include <string>
#include <string_view>

namespace chidon::sets {

inline std::string counted(long long count, std::string_view noun) {
  return std::to_string(count) + " " + std::string(noun) + (count == 1 ? "" : "s");
}

}  // namespace chidon::sets
