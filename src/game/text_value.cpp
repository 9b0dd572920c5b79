/*
 * Reads the digits at the start of a text, holding the value at 32767 when it grows larger.
 */
#include "game/text_value.h"

namespace chidon {

std::int16_t textValue(std::string_view text) {
  std::int32_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    value = std::min<std::int32_t>(value * 10 + (c - '0'), INT16_MAX);
  }
  return static_cast<std::int16_t>(value);
}

}  // namespace chidon
