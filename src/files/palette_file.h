#pragma once
#include <string_view>

namespace chidon {

// Sends the values of a palette file to the DAC, from entry 0.
void loadPalette(std::string_view fileName);

}  // namespace chidon
