#include "game/start_game.h"

#include "game/instructions.h"
#include "game/round_loop.h"
#include "game/name_entry.h"
#include "pictures/gif_loader.h"
#include "runtime/clock.h"
#include "runtime/keyboard.h"
#include "runtime/random.h"
#include "runtime/screen.h"
#include "runtime/speaker.h"

namespace {

// "!! ךל םולש": hello to you !!
constexpr std::string_view kGreeting = "!! \x8A\x8C \x8D\x85\x8C\x99";
// "(אל / ןכ) ? קחשמל תוארוהב ןיינועמ התא םאה": do you want instructions for the game ? (yes / no)
constexpr std::string_view kInstructionsOffer =
    "(\x80\x8C / \x8F\x8B) ? \x97\x87\x99\x8E\x8C \x9A\x85\x80\x98\x85\x84\x81 "
    "\x8F\x89\x89\x90\x85\x92\x8E \x84\x9A\x80 \x8D\x80\x84";
// ":ןימימ בשויה ןקחשה םש המ": what is the name of the player sitting on the right:
constexpr std::string_view kRightPrompt =
    ":\x8F\x89\x8E\x89\x8E \x81\x99\x85\x89\x84 \x8F\x97\x87\x99\x84 \x8D\x99 \x84\x8E";
// ":לאמשמ בשויה ןקחשה םש המ": what is the name of the player sitting on the left:
constexpr std::string_view kLeftPrompt =
    ":\x8C\x80\x8E\x99\x8E \x81\x99\x85\x89\x84 \x8F\x97\x87\x99\x84 \x8D\x99 \x84\x8E";

constexpr std::string_view kOpeningTune = "o2c1d4f4e4d4g2g2g4a4e4f4d2d2d4f4e4d4c4o3c4o2b4A4G4";

}  // namespace

void startGame(GameState& state) {
  Screen::setTextMode();
  Screen::clear();
  Screen::setColour(3);
  Screen::locate(8, 40);
  Screen::print(kGreeting);
  Screen::locate(10, 25);
  Screen::print(kInstructionsOffer);
  // F is the key of the letter that begins the word for yes, in either case.
  const Text answer = Keyboard::waitKey();
  if (answer == "F" || answer == "f") showInstructions();

  Screen::setGraphicsMode();
  Random::seed(Clock::seconds());
  Speaker::play("mbt255");  // from here on the speaker plays in the background
  Speaker::play(kOpeningTune);
  Screen::line(0, 0, 320, 200, 0, Screen::LineKind::FilledBox);
  showPicture("vemko");

  state.rightName = enterName(kRightPrompt);
  // The players are told apart by their names, so the left player must choose a different one.
  do {
    state.leftName = enterName(kLeftPrompt);
  } while (state.leftName == state.rightName);
  state.rightScore = 150;
  state.leftScore = 150;

  const auto draw = static_cast<std::int16_t>(Random::next() * 2.0);
  state.turnName = state.rightName;
  state.turnScore = state.rightScore;
  if (draw == 0) {
    state.turnName = state.leftName;
    state.turnScore = state.leftScore;
  }
  playRound(state);
}
