#pragma once
// Key scripts of headless runs: white-space separated tokens, "#" comments to the end of the line,
// "+S" delays, "<shot:FILE>" screenshots, and keys typed as the token stands ("abc<enter>" is four keys;
// <enter> <esc> <backspace> <tab> <space> <lt> <plus> <hash> in any case; a Hebrew letter in UTF-8 is
// its code page 862 byte).

#include <cstdint>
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

// The script's events in order, or NAME:LINE: bad token "TOKEN" when it is broken, the token quoted as
// runtime::quoted writes it (escaped, and cut when long). name is how the failure calls the script (its
// file name, or "-" for standard input).
runtime::Result<std::vector<ScriptEvent>> parseKeyScript(std::string_view text, std::string_view name);

}  // namespace platform::headless
