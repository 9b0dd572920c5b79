// A whole headless game on a small data set of its own, played by any keys: byte 0xFF followed by a
// byte n waits n / 4 seconds before the next key (long enough for a question to run out), every other
// byte is a key. The game ends at its farewell or where the keys run out, never with an error report
// or an exception; every tone it hands the speaker is finite; the cursor stays on the screen and a
// stake is typed in at most four digits.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <vector>

#include "fuzz_support.h"
#include "game/game_state.h"
#include "game/start_game.h"
#include "platform/headless/headless_backend.h"
#include "runtime/machine.h"
#include "small_data_set.h"

namespace chidon {

namespace {

using script::ScriptEvent;

std::vector<ScriptEvent> keysOf(const std::uint8_t* data, std::size_t size) {
  constexpr std::uint8_t kWait = 0xFF;
  std::vector<ScriptEvent> events;
  double offsetSeconds = 0;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == kWait && i + 1 < size) {
      offsetSeconds += data[++i] / 4.0;
      continue;
    }
    events.push_back({ScriptEvent::Kind::Key, offsetSeconds, data[i], {}});
    offsetSeconds = 0;
  }
  return events;
}

int fuzzOne(const std::uint8_t* data, std::size_t size) {
  const std::string& directory = fuzz::smallDataDirectory();
  runtime::resetMachine();
  runtime::machine().dataDirectory = directory;
  runtime::machine().seedOverride = 1;
  platform::headless::HeadlessBackend backend(keysOf(data, size));
  runtime::attachBackend(backend);
  runtime::machine().speaker.toneLog = [](const runtime::ToneLogEntry& tone) {
    fuzz::requireSoundTone(tone);
  };
  GameState state;
  runtime::Ending ending = runtime::Ending::Error;
  try {
    Quiz quiz = originalQuiz();
    startGame(state, quiz);
  } catch (const runtime::ProgramEnd& end) {
    ending = end.ending;
    fuzz::require(end.ending == runtime::Ending::Farewell || end.ending == runtime::Ending::ScriptEnded,
                  "the game ends at its farewell or where the keys run out", end.message);
  } catch (const std::exception& failure) {
    fuzz::require(false, "no exception escapes the game", failure.what());
  }
  runtime::machine().speaker.toneLog = nullptr;
  runtime::detachBackend();
  fuzz::require(ending != runtime::Ending::Error, "the game ended");
  const runtime::VideoState& video = runtime::machine().video;
  fuzz::require(video.cursorRow >= 1 && video.cursorRow <= runtime::kTextRows, "the cursor's row");
  fuzz::require(video.cursorColumn >= 1 && video.cursorColumn <= runtime::kTextColumns + 1,
                "the cursor's column");
  fuzz::require(state.betText.size() <= 4 && state.betText.find_first_not_of("0123456789") == Text::npos,
                "a stake is typed in at most four digits");
  return 0;
}

}  // namespace

}  // namespace chidon

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return chidon::fuzzOne(data, size);
}
