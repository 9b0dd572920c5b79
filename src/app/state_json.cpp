#include "app/state_json.h"

#include <cstdint>
#include <optional>

#include "platform/common/outputs.h"
#include "runtime/text.h"

namespace chidon::app {
namespace {

// A name as the players typed it, in UTF-8: the game puts each new character in front of the name, so
// the name read backwards is in the order it was typed, the logical order of Hebrew. A byte that name
// entry cannot give shows as the replacement character.
std::string typedName(const Text& name) {
  std::string utf8;
  for (auto byte = name.rbegin(); byte != name.rend(); ++byte) {
    const auto code = static_cast<std::uint8_t>(*byte);
    if (const std::optional<std::string> letter = runtime::hebrewLetterToUtf8(code)) {
      utf8 += *letter;
    } else if (code >= 0x20 && code < 0x7F) {
      utf8 += *byte;
    } else {
      utf8 += "\xEF\xBF\xBD";
    }
  }
  return utf8;
}

class JsonObject {
 public:
  void text(const char* name, const Text& value) { add(name, '"' + runtime::hexOf(value) + '"'); }
  // A name: its bytes, and beside them (NAMEText) the name as it reads.
  void name(const char* name, const Text& value) {
    text(name, value);
    std::string quoted = "\"";
    for (const char c : typedName(value)) {
      if (c == '"' || c == '\\') quoted += '\\';
      quoted += c;
    }
    add(std::string(name) + "Text", quoted + '"');
  }
  void number(const char* name, int value) { add(name, std::to_string(value)); }
  void word(const char* name, const char* value) { add(name, std::string("\"") + value + '"'); }
  void decimal(const char* name, double value) { add(name, platform::decimal(value)); }
  std::string done() { return json_ + "\n}\n"; }

 private:
  void add(std::string_view name, const std::string& value) {
    json_ += json_.size() > 1 ? ",\n  \"" : "\n  \"";
    json_ += name;
    json_ += "\": ";
    json_ += value;
  }
  std::string json_ = "{";
};

}  // namespace

const char* endingName(runtime::Ending ending) {
  switch (ending) {
    case runtime::Ending::Farewell:
      return "farewell";
    case runtime::Ending::WindowClosed:
      return "window-closed";
    case runtime::Ending::Error:
      return "error";
    case runtime::Ending::ScriptEnded:
      return "script-ended";
    case runtime::Ending::Signal:
      return "signal";
  }
  return "error";
}

std::string stateJson(const GameState& state, runtime::Ending ending, double timeSeconds,
                      const Keyboard::KeyWait& waitingFor) {
  JsonObject json;
  json.name("rightName", state.rightName);
  json.name("leftName", state.leftName);
  json.number("rightScore", state.rightScore);
  json.number("leftScore", state.leftScore);
  json.name("turnName", state.turnName);
  json.number("turnScore", state.turnScore);
  json.number("bet", state.bet);
  json.text("betText", state.betText);
  json.text("key", state.key);
  json.number("lastCorrect", state.lastCorrect);
  json.number("feedbackColour", state.feedbackColour);
  json.number("wheelCached", state.wheelPicture.cached);
  json.number("mapCached", state.mapPicture.cached);
  json.word("waitingFor", std::string(Keyboard::waitName(waitingFor.wait)).c_str());
  json.number("choices", waitingFor.choices);
  json.word("ending", endingName(ending));
  json.decimal("time", timeSeconds);
  return json.done();
}

}  // namespace chidon::app
