// The key-script parser on any text: a seed and events, or one line that names the script and the line
// and quotes the token, never both. Delays are finite and never negative, a seed is a number; every key
// is a byte the keyboard gives (printable ASCII, a named key, a Hebrew letter); a shot names a file. The
// check a run makes before it plays agrees with the parse: the same failure, or the same seed and keys.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "script/key_script.h"

namespace chidon {

namespace {

bool isScriptKey(std::uint8_t key) {
  const bool printable = key >= 0x20 && key < 0x7F;
  const bool named = key == 13 || key == 27 || key == 8 || key == 9;
  const bool hebrew = key >= 0x80 && key <= 0x9A;
  return printable || named || hebrew;
}

int fuzzOne(const std::uint8_t* data, std::size_t size) {
  using script::ScriptEvent;
  const runtime::Result<script::KeyScript> script =
      script::parseKeyScript(fuzz::asText(data, size), "keys.txt");
  fuzz::require(script.ok() == script.error().empty(), "a parse gives either events or an error");
  const runtime::Result<script::CheckedKeyScript> checked =
      script::checkKeyScript(std::string(fuzz::asText(data, size)), "keys.txt");
  fuzz::require(checked.error() == script.error(), "the check fails as the parse does", checked.error());
  if (!script) {
    fuzz::requireOneLine(script.error(), "key script error");
    fuzz::require(script.error().starts_with("keys.txt:"), "the error names the script", script.error());
    fuzz::require(script.error().find(": bad token \"") != std::string::npos, "the error quotes the token",
                  script.error());
    return 0;
  }
  if (script->seed) fuzz::require(std::isfinite(*script->seed), "a seed is a number");
  fuzz::require(checked->seed == script->seed, "the check keeps the parse's seed");
  const auto keys = std::count_if(script->events.begin(), script->events.end(), [](const ScriptEvent& event) {
    return event.kind == ScriptEvent::Kind::Key;
  });
  fuzz::require(checked->keyCount == static_cast<std::size_t>(keys), "the check counts the parse's keys");
  for (const ScriptEvent& event : script->events) {
    fuzz::require(std::isfinite(event.offsetSeconds) && event.offsetSeconds >= 0, "a delay's length");
    if (event.kind == ScriptEvent::Kind::Key) {
      fuzz::require(isScriptKey(event.key), "a key the keyboard gives");
    } else {
      fuzz::require(!event.file.empty(), "a shot names a file");
    }
  }
  return 0;
}

}  // namespace

}  // namespace chidon

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return chidon::fuzzOne(data, size);
}
