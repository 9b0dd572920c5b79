// The page's program: the application's games (app/page_games.h) on the page's backend, and the calls
// the page makes into it.

#include <emscripten/emscripten.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/page_games.h"
#include "game/texts.h"
#include "platform/web/page_contract.h"
#include "platform/web/page_json.h"
#include "platform/web/web_backend.h"

extern "C" {
void chidon_web_game_start();
void chidon_web_game_over(const char* ending, const char* report);
void chidon_web_name_letters(const char* json);
void chidon_web_address_problem(const char* line);
}

namespace chidon {

namespace {

// The backend of the page, for the functions the page calls.
std::unique_ptr<platform::web::WebBackend> page;
// What the page asked the next game on, last.
app::PageData requested;

}  // namespace

}  // namespace chidon

extern "C" {

// A key pressed in the page, with KeyboardEvent.code and the modifier bits of page_contract.h; returns
// the key bits of page_contract.h.
EMSCRIPTEN_KEEPALIVE int chidon_web_key_down(const char* code, int modifiers, int repeat) {
  namespace web = chidon::platform::web;
  auto& page = chidon::page;
  if (page == nullptr) return 0;
  const web::PageKeyAction action = page->keyDown(code, static_cast<unsigned>(modifiers), repeat != 0);
  return static_cast<int>((action.taken ? web::kKeyTaken : 0) | (action.action.gameKey ? web::kGameKey : 0));
}

// A new game on the data directory the page filled (questionSet: on the files of a question set in it,
// with the page's own pictures), with the page's settings: seconds outside 1 to 60 (0) for the data's own,
// showAnswer 1 to show the right answer whatever the data says.
EMSCRIPTEN_KEEPALIVE void chidon_web_play_data(const char* directory, int questionSet, int seconds,
                                               int showAnswer) {
  if (chidon::page == nullptr) return;
  chidon::requested = {.directory = directory, .questionSet = questionSet != 0, .settings = {}};
  if (seconds >= chidon::kFewestSeconds && seconds <= chidon::kMostSeconds)
    chidon::requested.settings.seconds = static_cast<std::int16_t>(seconds);
  if (showAnswer != 0) chidon::requested.settings.showAnswer = true;
  chidon::page->requestGame(directory);
}

// After a farewell: the next game, on the same data.
EMSCRIPTEN_KEEPALIVE void chidon_web_play_again() {
  if (chidon::page != nullptr) chidon::page->requestNextGame();
}

}  // extern "C"

int main(int argc, char** argv) {
  using chidon::page;
  namespace texts = chidon::texts;
  chidon_web_name_letters(chidon::platform::web::jsonObject(chidon::app::nameLetters()).c_str());
  chidon::app::playPageGames(
      std::vector<std::string>(argv + 1, argv + argc),
      {.open = [](bool muted) -> chidon::runtime::Backend& {
         page = std::make_unique<chidon::platform::web::WebBackend>(
             muted, chidon::platform::web::SoundNotices{texts::kSoundOffNotice, texts::kSoundOnNotice,
                                                        texts::kVolumeNotice});
         return *page;
       },
       .addressProblem = [](const std::string& line) { chidon_web_address_problem(line.c_str()); },
       .gameStarted = [] { chidon_web_game_start(); },
       .gameOver = [](const std::string& ending,
                      const std::string& report) { chidon_web_game_over(ending.c_str(), report.c_str()); },
       .takeRequestedData = []() -> std::optional<chidon::app::PageData> {
         if (!page->takeRequestedGame()) return std::nullopt;
         return chidon::requested;
       },
       .waitForNextGame = [](bool onKey) { page->waitForNextGame(onKey); },
       .bundledData = std::string(chidon::platform::web::kBundledData)});
  return 0;
}
