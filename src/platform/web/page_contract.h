#pragma once
// What the page's program and the page's script (web/*.js) agree on, each written here once. The build
// writes every constant of this file into the page's script as ChidonContract, named without its k
// (kKeyTaken is ChidonContract.keyTaken), and the game's waits (Keyboard::Wait) as ChidonContract.Wait
// (web/contract_js.cmake); web/CMakeLists.txt reads kBundledData from here too.

#include <string_view>

namespace chidon::platform::web {

// What chidon_web_key_down returns, as bits.
inline constexpr unsigned kKeyTaken = 1;  // the page keeps the key from the browser's own shortcuts
inline constexpr unsigned kGameKey = 2;   // the key went to the game

// What a sleep tells the page about the game's wait for a key, as bits.
inline constexpr unsigned kKeyWait = 1;         // the game waits for a key, the canvas shows the screen
inline constexpr unsigned kKeyWaitBegins = 2;   // ... and this wait of the game has just begun
inline constexpr unsigned kKeyWaitForever = 4;  // ... and nothing but a key ends it

// The modifiers the page sends with each key press, as bits.
inline constexpr unsigned kShiftBit = 1;
inline constexpr unsigned kControlBit = 2;
inline constexpr unsigned kAltBit = 4;
inline constexpr unsigned kMetaBit = 8;
inline constexpr unsigned kCapsLockBit = 16;
inline constexpr unsigned kAltGraphBit = 32;

// Where the page's own data set stands in the module's files (the build packs it there).
inline constexpr std::string_view kBundledData = "/data";

}  // namespace chidon::platform::web
