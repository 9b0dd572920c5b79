#include "app/state_json.h"

#include "platform/common/outputs.h"

namespace app {
namespace {

class JsonObject {
 public:
  void text(const char* name, const Text& value) { add(name, '"' + runtime::hexOf(value) + '"'); }
  void number(const char* name, int value) { add(name, std::to_string(value)); }
  void word(const char* name, const char* value) { add(name, std::string("\"") + value + '"'); }
  void decimal(const char* name, double value) { add(name, platform::decimal(value)); }
  std::string done() { return json_ + "\n}\n"; }

 private:
  void add(const char* name, const std::string& value) {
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
  }
  return "error";
}

std::string stateJson(const GameState& state, runtime::Ending ending, double timeSeconds) {
  JsonObject json;
  json.text("rightName", state.rightName);
  json.text("leftName", state.leftName);
  json.number("rightScore", state.rightScore);
  json.number("leftScore", state.leftScore);
  json.text("turnName", state.turnName);
  json.number("turnScore", state.turnScore);
  json.number("bet", state.bet);
  json.text("betText", state.betText);
  json.text("key", state.key);
  json.number("lastCorrect", state.lastCorrect);
  json.number("feedbackColour", state.feedbackColour);
  json.number("wheelCached", state.wheelPicture.cached);
  json.number("mapCached", state.mapPicture.cached);
  json.word("ending", endingName(ending));
  json.decimal("time", timeSeconds);
  return json.done();
}

}  // namespace app
