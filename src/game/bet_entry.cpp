#include "game/bet_entry.h"

#include "game/farewell.h"
#include "game/text_value.h"
#include "game/texts.h"
#include "runtime/keyboard.h"
#include "runtime/screen.h"

namespace chidon {

namespace {

using Keyboard::isKey;

// Backspace, Esc, Enter and the ten digits; every other key is dropped without a trace.
bool accepted(const Text& key) {
  if (isKey(key, Keyboard::kBackspace) || isKey(key, Keyboard::kEscape) || isKey(key, Keyboard::kEnter) ||
      key == "0")
    return true;
  const std::int16_t value = textValue(key);
  return value > 0 && value <= 9;
}

// One pass of the entry from an empty field; false when Backspace asks for a fresh start.
bool typeStake(GameState& state) {
  Screen::setColour(255);
  Screen::locate(23, 9);
  Screen::printOn(texts::kBetPrompt);
  Screen::print(state.turnName);
  state.bet = 0;
  state.betText.clear();
  Screen::locate(21, 15);
  Screen::print("     ");  // one blank more than the field's four digits

  for (int place = 1; place <= 4; ++place) {
    do {
      Keyboard::expect(Keyboard::Wait::Stake);
      state.key = Keyboard::waitKey();
    } while (!accepted(state.key));
    if (isKey(state.key, Keyboard::kBackspace)) {
      // Backspace drops every digit typed so far, not only the last one.
      state.betText.clear();
      return false;
    }
    if (isKey(state.key, Keyboard::kEscape)) farewell(state);
    if (isKey(state.key, Keyboard::kEnter)) break;
    state.betText += state.key;
    Screen::locate(21, 15);
    Screen::print(state.betText);
  }
  return true;
}

}  // namespace

void askBet(GameState& state) {
  while (!typeStake(state)) {
  }
  state.bet = textValue(state.betText);
}

}  // namespace chidon
