#pragma once
// The game's keys in the text a window's input gives.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/common/window_keys.h"

namespace chidon::platform {

// The game's keys in a piece of text input (UTF-8), for text that no key with a place typed (an input
// method, a key the layout adds): printable ASCII as it is, Hebrew letters as their code page 862 bytes;
// everything else is dropped, and so is all text typed with left Alt held. The text a key with a place
// types is not the game's: that key gave its character already.
std::vector<std::uint8_t> textInputKeys(std::string_view utf8, const KeyModifiers& modifiers);

}  // namespace chidon::platform
