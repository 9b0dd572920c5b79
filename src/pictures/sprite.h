#pragma once
#include <cstdint>

namespace chidon {

// The built-in 21x31 picture with (cornerX, cornerY) just above and left of it.
void drawSprite(std::int16_t cornerX, std::int16_t cornerY);

}  // namespace chidon
