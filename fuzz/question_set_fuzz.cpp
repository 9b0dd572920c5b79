// The question set reader over any bytes: every problem and warning is one line at a line of the file,
// in line order; and every set it accepts is played, a short headless game through each of its topics
// (a right answer, a wrong one, one left to run out) to the farewell screen, which must end there or
// where the keys run out, never with an error report: nothing in an accepted set may end a game.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "app/play.h"
#include "fuzz_support.h"
#include "platform/headless/headless_backend.h"
#include "runtime/machine.h"
#include "script/key_script.h"
#include "sets/set_conversion.h"
#include "small_data_set.h"

namespace chidon {

namespace {

// The instructions, both names; for each topic a right answer (every topic's first answer may be
// any), a wrong one and one that runs out after the most seconds a set may give; then Esc at the stake.
std::string keysFor(std::size_t topics) {
  std::string keys = "f +1 x ab<enter> cd<enter>\n";
  for (std::size_t t = 1; t <= topics; ++t) {
    const std::string topic = std::to_string(t);
    for (const char* answer : {" +1 1 +5\n", " +1 2 +5\n", " +70\n"}) {
      keys += "5<enter> ";
      keys += topic;
      keys += answer;
    }
  }
  return keys + "<esc> +1 x\n";
}

int fuzzOne(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = fuzz::asText(data, size);
  const sets::OpenedSet opened = sets::openQuestionSet(bytes);
  const int lines = static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
  int previous = 0;
  for (const sets::SetProblem& problem : opened.problems) {
    fuzz::requireOneLine(sets::englishLine("set", problem), "a problem's English line", size);
    fuzz::require(problem.line >= previous && problem.line <= lines, "problems in line order, at a line");
    previous = problem.line;
  }
  if (!opened.playable()) {
    fuzz::require(opened.files.empty(), "a set with a problem gives no game files");
    return 0;
  }
  fuzz::require(!opened.set.topics.empty() && opened.set.topics.size() <= 4, "a set plays 1 to 4 topics");

  runtime::resetMachine();
  runtime::machine().dataDirectory = fuzz::smallDataDirectory();
  runtime::machine().dataLayer = opened.files;
  runtime::machine().seedOverride = 1;
  runtime::Result<script::KeyScript> keys = script::parseKeyScript(keysFor(opened.set.topics.size()), "keys");
  fuzz::require(keys.ok(), "the game's keys", keys.error());
  platform::headless::HeadlessBackend backend(std::move(keys->events));
  runtime::attachBackend(backend);
  runtime::machine().speaker.toneLog = [](const runtime::ToneLogEntry& tone) {
    fuzz::requireSoundTone(tone);
  };
  GameState state;
  std::string report;
  const runtime::ProgramEnd end =
      app::playGame(state, backend, [&report](const std::string& line) { report = line; });
  runtime::machine().speaker.toneLog = nullptr;
  runtime::detachBackend();
  fuzz::require(end.ending == runtime::Ending::Farewell || end.ending == runtime::Ending::ScriptEnded,
                "an accepted set's game ends at its farewell or where the keys run out", end.message);
  return 0;
}

}  // namespace

}  // namespace chidon

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return chidon::fuzzOne(data, size);
}
