#include "platform/common/outputs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace chidon::platform {
namespace {

// What strtod makes of text, which holds nothing but a well-formed decimal number.
double nearestDouble(const std::string& text) {
  return std::strtod(text.c_str(), nullptr);
}

}  // namespace

std::string decimal(double value) {
  if (!std::isfinite(value)) return "0";
  // The fewest places after the point that give the value back: printf rounds correctly, so the first
  // precision that reads back is the shortest exact form, the same as a shortest round-trip conversion
  // for every number below 2^53.
  constexpr int kMostPlaces = 1100;  // enough for the smallest subnormal
  std::string text;
  for (int places = 0; places <= kMostPlaces; ++places) {
    const int length = std::snprintf(nullptr, 0, "%.*f", places, value);
    text.assign(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), "%.*f", places, value);
    text.pop_back();
    if (nearestDouble(text) == value) break;
  }
  return text;
}

std::optional<double> parseDecimal(std::string_view text) {
  std::size_t i = text.empty() || text.front() != '-' ? 0 : 1;
  bool digits = false;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      digits = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return std::nullopt;
    }
  }
  if (!digits) return std::nullopt;
  const double value = nearestDouble(std::string(text));
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

std::string whyNotDecimal(std::string_view text) {
  std::string_view digits = text;
  if (digits.starts_with('-')) digits.remove_prefix(1);
  if (digits.find_first_of("eE") != std::string_view::npos &&
      digits.find_first_not_of("0123456789.eE+-") == std::string_view::npos) {
    return "it has an exponent; a number here is digits with at most one point";
  }
  if (!digits.empty() && digits.find_first_not_of("0123456789.") == std::string_view::npos &&
      std::count(digits.begin(), digits.end(), '.') <= 1 && digits != ".") {
    return "too large a number";
  }
  return "a number here is digits with at most one point";
}

}  // namespace chidon::platform
