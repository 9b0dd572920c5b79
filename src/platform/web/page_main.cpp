// The page's program: the game on the web backend, one game after another. The address's ?seed=N and
// ?mute=1 come in as --seed N and --mute (web/page.js) and are read as the command line reads them.
// A game ends with its farewell (a key or click starts the next), with an error report (the page shows
// its line and waits for other data), or when the page asks for a new game on data the player picked.

#include <emscripten/emscripten.h>

#include <string>
#include <vector>

#include "app/options.h"
#include "app/play.h"
#include "game/game_state.h"
#include "platform/web/web_backend.h"
#include "runtime/machine.h"
#include "runtime/program.h"

extern "C" {
void chidon_web_game_start();
void chidon_web_game_over(const char* ending, const char* report);
}

namespace {

constexpr const char* kBundledData = "/data";  // where the page's data package is unpacked

// The backend of the page, for the functions the page calls.
platform::web::WebBackend* page = nullptr;

// What keyDown tells the page, as bits.
constexpr int kKeyTaken = 1;
constexpr int kGameKey = 2;

}  // namespace

extern "C" {

// A key pressed in the page, with KeyboardEvent.code and the modifier bits of browser_keys.h.
EMSCRIPTEN_KEEPALIVE int chidon_web_key_down(const char* code, int modifiers, int repeat) {
  if (page == nullptr) return 0;
  const platform::web::PageKeyAction action =
      page->keyDown(code, static_cast<unsigned>(modifiers), repeat != 0);
  return (action.taken ? kKeyTaken : 0) | (action.action.gameKey ? kGameKey : 0);
}

// The player picked data: a new game on the data directory the page filled.
EMSCRIPTEN_KEEPALIVE void chidon_web_play_data(const char* directory) {
  if (page != nullptr) page->requestGame(directory);
}

}  // extern "C"

int main(int argc, char** argv) {
  const runtime::Result<app::Options> options =
      app::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!options) {
    chidon_web_game_over("error", options.error().c_str());
    return 2;
  }
  platform::web::WebBackend backend(options->window.mute);
  page = &backend;
  runtime::attachBackend(backend);
  std::string data = kBundledData;
  for (;;) {
    runtime::resetMachine();
    runtime::machine().dataDirectory = data;
    runtime::machine().seedOverride = options->seed;
    chidon_web_game_start();
    GameState state;
    std::string report;
    const runtime::ProgramEnd end =
        app::playGame(state, backend, [&report](const std::string& line) { report = line; });
    if (std::optional<std::string> next = backend.takeRequestedGame()) {
      data = *next;
      continue;
    }
    const bool error = end.ending == runtime::Ending::Error;
    chidon_web_game_over(error ? "error" : "farewell", report.c_str());
    backend.waitForNextGame(!error);
    if (std::optional<std::string> next = backend.takeRequestedGame()) data = *next;
  }
}
