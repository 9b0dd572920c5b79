// The page's program: the application's games (app/page_games.h) on the page's backend, and the calls
// the page makes into it.

#include <emscripten/emscripten.h>

#include <memory>
#include <string>
#include <vector>

#include "app/page_games.h"
#include "platform/web/web_backend.h"

extern "C" {
void chidon_web_game_start();
void chidon_web_game_over(const char* ending, const char* report);
}

namespace chidon {

namespace {

constexpr const char* kBundledData = "/data";  // where the page's data package is unpacked

// The backend of the page, for the functions the page calls.
std::unique_ptr<platform::web::WebBackend> page;

// What keyDown tells the page, as bits.
constexpr int kKeyTaken = 1;
constexpr int kGameKey = 2;

}  // namespace

}  // namespace chidon

extern "C" {

// A key pressed in the page, with KeyboardEvent.code and the modifier bits of browser_keys.h.
EMSCRIPTEN_KEEPALIVE int chidon_web_key_down(const char* code, int modifiers, int repeat) {
  auto& page = chidon::page;
  if (page == nullptr) return 0;
  const chidon::platform::web::PageKeyAction action =
      page->keyDown(code, static_cast<unsigned>(modifiers), repeat != 0);
  return (action.taken ? chidon::kKeyTaken : 0) | (action.action.gameKey ? chidon::kGameKey : 0);
}

// The player picked data: a new game on the data directory the page filled.
EMSCRIPTEN_KEEPALIVE void chidon_web_play_data(const char* directory) {
  if (chidon::page != nullptr) chidon::page->requestGame(directory);
}

}  // extern "C"

int main(int argc, char** argv) {
  using chidon::page;
  return chidon::app::playPageGames(
      std::vector<std::string>(argv + 1, argv + argc),
      {.open = [](bool muted) -> chidon::runtime::Backend& {
         page = std::make_unique<chidon::platform::web::WebBackend>(muted);
         return *page;
       },
       .gameStarted = [] { chidon_web_game_start(); },
       .gameOver = [](const std::string& ending,
                      const std::string& report) { chidon_web_game_over(ending.c_str(), report.c_str()); },
       .takeRequestedData = [] { return page->takeRequestedGame(); },
       .waitForNextGame = [](bool onKey) { page->waitForNextGame(onKey); },
       .bundledData = chidon::kBundledData});
}
