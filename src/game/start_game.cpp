#include "game/start_game.h"

#include "files/data_files.h"
#include "game/instructions.h"
#include "game/name_entry.h"
#include "game/round_loop.h"
#include "game/texts.h"
#include "pictures/gif_loader.h"
#include "runtime/clock.h"
#include "runtime/keyboard.h"
#include "runtime/random.h"
#include "runtime/screen.h"
#include "runtime/speaker.h"

namespace chidon {

namespace {

constexpr std::string_view kOpeningTune = "o2c1d4f4e4d4g2g2g4a4e4f4d2d2d4f4e4d4c4o3c4o2b4A4G4";

}  // namespace

void startGame(GameState& state, Quiz& quiz) {
  Screen::setTextMode();
  Screen::clear();
  Screen::setColour(3);
  Screen::locate(8, 40);
  Screen::print(texts::kGreeting);
  Screen::locate(10, 25);
  Screen::print(texts::kInstructionsOffer);
  // F is the key of the letter that begins the word for yes, in either case.
  Keyboard::expect(Keyboard::Wait::YesNo);
  const Text answer = Keyboard::waitKey();
  if (answer == "F" || answer == "f") showInstructions();

  Screen::setGraphicsMode();
  Random::seed(Clock::seconds());
  Speaker::play("mbt255");  // from here on the speaker plays in the background
  Speaker::play(kOpeningTune);
  Screen::line(0, 0, runtime::kScreenWidth, runtime::kScreenHeight, 0, Screen::LineKind::FilledBox);
  showPicture(Text(kLogoPicture.stem));

  state.rightName = enterName(texts::kRightNamePrompt);
  // The players are told apart by their names, so the left player must choose a different one.
  do {
    state.leftName = enterName(texts::kLeftNamePrompt);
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
  playRound(state, quiz);
}

}  // namespace chidon
