#pragma once
// Key scripts: white-space separated tokens, "#" comments to the end of the line, "+S" delays,
// "<shot:FILE>" screenshots, "<seed:N>" (once, before the first key) and keys typed as the token stands
// ("abc<enter>" is four keys; <enter> <esc> <backspace> <tab> <space> <lt> <plus> <hash> in any case; a
// Hebrew letter in UTF-8 is its code page 862 byte). Headless runs play them (--keys), the window
// replays them (--replay), and --record writes them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/result.h"

namespace platform::headless {

struct ScriptEvent {
  enum class Kind { Key, Shot };
  Kind kind = Kind::Key;
  // Seconds counted from the moment the game took the key before this event (the run's start for events
  // before the first key): the sum of the delays written since that key.
  double offsetSeconds = 0;
  std::uint8_t key = 0;  // Kind::Key
  std::string file;      // Kind::Shot
};

struct KeyScript {
  std::optional<double> seed;  // <seed:N>: the start-up's seed, unless --seed gives another
  std::vector<ScriptEvent> events;
};

// The script's seed and events in order, or NAME:LINE: bad token "TOKEN" when it is broken, the token
// quoted as runtime::quoted writes it (escaped, and cut when long), with the reason after it for a seed
// out of place. name is how the failure calls the script (its file name, or "-" for standard input).
runtime::Result<KeyScript> parseKeyScript(std::string_view text, std::string_view name);

// The token that types key on its own, as a recording writes it: "a", "<enter>", "<plus>", a Hebrew
// letter in UTF-8. Nothing for a byte that no token types.
std::optional<std::string> keyToken(std::uint8_t key);

}  // namespace platform::headless
