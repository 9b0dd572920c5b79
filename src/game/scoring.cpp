#include "game/scoring.h"

#include "game/scoreboard.h"
#include "game/texts.h"
#include "runtime/clock.h"
#include "runtime/random.h"
#include "runtime/screen.h"
#include "runtime/speaker.h"

namespace chidon {

namespace {

// The tunes the feedback plays: three after a wrong answer, two after a right one.
enum class Sound {
  FallingFromHigh,      // four tones falling from 3499 to 1699 Hz, five times
  ClimbingRuns,         // runs of three rising tones, each run higher
  RepeatedRise,         // 401, 601, 801 Hz, seven times
  DescendingRuns,       // runs of six falling tones, each run higher
  QuickDescendingRuns,  // runs of three falling tones, each run higher
};

struct Message {
  std::string_view text;
  Sound sound;
};

// Messages 0 to 4 follow a wrong answer, 5 to 9 a right one.
constexpr std::array<Message, 10> kMessages{{
    {texts::kAnswerNotCorrect, Sound::FallingFromHigh},
    {texts::kHowComeYouDoNotKnow, Sound::ClimbingRuns},
    {texts::kWhereDidYouLearnThat, Sound::ClimbingRuns},
    {texts::kTragicError, Sound::RepeatedRise},
    {texts::kNeedsImprovement, Sound::RepeatedRise},
    {texts::kVeryRight, Sound::DescendingRuns},
    {texts::kYouAreAGenius, Sound::DescendingRuns},
    {texts::kCorrectAnswer, Sound::QuickDescendingRuns},
    {texts::kYouAreGood, Sound::DescendingRuns},
    {texts::kCorrectAnswerExclaimed, Sound::DescendingRuns},
}};

constexpr float kShortTone = 0.33F;

// Passes p = 1 to 5 of the tones p * j + 99 Hz, j from first towards last by step.
void playRun(int first, int last, int step) {
  for (int p = 1; p <= 5; ++p) {
    // The sign of step picks the end test: 45 to 900 by 300 gives j = 45, 345, 645, so 144, 444
    // and 744 Hz on the first pass.
    for (int j = first; step > 0 ? j <= last : j >= last; j += step) Speaker::tone(p * j + 99, kShortTone);
  }
}

void playSound(Sound sound) {
  switch (sound) {
    case Sound::FallingFromHigh:  // 3499, 2899, 2299, 1699 Hz
      for (int pass = 1; pass <= 5; ++pass) {
        for (int j = 1; j <= 1900; j += 600) Speaker::tone(3500 - j, kShortTone);
      }
      break;
    case Sound::ClimbingRuns:
      playRun(45, 900, 300);
      break;
    case Sound::RepeatedRise:
      for (int pass = 1; pass <= 7; ++pass) {
        for (int j = 1; j <= 450; j += 200) Speaker::tone(400 + j, 0.3F);
      }
      break;
    case Sound::DescendingRuns:
      playRun(450, 1, -80);
      break;
    case Sound::QuickDescendingRuns:
      playRun(450, 1, -180);
      break;
  }
}

// Both tests stand on their own: with equal names both scores would change.
void addToTurnPlayer(GameState& state, std::int16_t points) {
  if (state.turnName == state.rightName)
    state.rightScore = static_cast<std::int16_t>(state.rightScore + points);
  if (state.turnName == state.leftName) state.leftScore = static_cast<std::int16_t>(state.leftScore + points);
}

}  // namespace

void scoreCorrect(GameState& state) {
  // From a score of 150 with a stake of 20, a right answer makes 190 and a wrong one 130.
  addToTurnPlayer(state, static_cast<std::int16_t>(2 * state.bet));
  showScores(state);
  state.lastCorrect = 1;
  showFeedback(state);
}

void scoreWrong(GameState& state) {
  state.lastCorrect = 0;
  addToTurnPlayer(state, static_cast<std::int16_t>(-state.bet));
  showScores(state);
  showFeedback(state);
}

void showFeedback(GameState& state) {
  const int base = state.lastCorrect == 1 ? 5 : 0;
  // The cast drops the fraction: a draw of 0.5 gives 2.5, so message 2 after a wrong answer and 7
  // after a right one.
  const int number = static_cast<int>(Random::next() * 5.0) + base;
  const Message& message = kMessages[static_cast<std::size_t>(number)];
  playSound(message.sound);
  Screen::locate(19, 10);
  Screen::setColour(state.feedbackColour);
  Screen::print(message.text);
  Screen::setColour(1);
  Clock::sleep(3);
}

}  // namespace chidon
