#pragma once
// Forced in front of every source of the game (see src/CMakeLists.txt). The game reaches files, time,
// randomness, output and the end of the program only through the runtime's services; the standard
// headers it may use are included here first, and then the calls that would go around the runtime are
// poisoned, so a slip is a compile error and not a review comment.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#pragma GCC poison fopen freopen fclose fread fwrite fgets fputs puts printf fprintf sprintf snprintf
#pragma GCC poison rand srand random_device time clock exit abort getenv system
#pragma GCC poison chrono ifstream ofstream fstream cout cerr cin thread sleep_for SDL_Init
