#pragma once
#include <string_view>

#include "runtime/text.h"

namespace chidon {

// Shows the prompt and reads a name typed on a Latin keyboard as Hebrew letters (visual order).
Text enterName(std::string_view prompt);
// The Hebrew letter (or space, hyphen) on the same key of the Israeli layout; empty for other keys.
Text mapKey(std::string_view key);

}  // namespace chidon
