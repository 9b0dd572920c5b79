#pragma once
// The game's texts: each is written once, in game/texts.txt (UTF-8, logical order), and the build turns
// it into the constant texts::NAME below, code page 862 bytes in visual order (chidon-textgen).

#include <string_view>

namespace chidon::texts {

#include "game/texts.inc"

}  // namespace chidon::texts
