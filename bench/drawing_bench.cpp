// Drawing: the screens the game draws most, each a benchmark named "draw:WHAT", for the summary's
// goal of 1% of a 60 Hz frame (167 us) each.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "game/game_state.h"
#include "game/round_loop.h"
#include "pictures/backdrop.h"
#include "pictures/gif_loader.h"
#include "runtime/backend.h"
#include "runtime/machine.h"
#include "runtime/screen.h"
#include "runtime/speaker_state.h"

namespace chidon {

namespace {

// A clock that jumps to whatever the game waits for, and a sound output that keeps pace with it, so
// that the tones of a screen cost their queueing and nothing more.
class JumpingClock : public runtime::Backend {
 public:
  JumpingClock() { runtime::attachBackend(*this); }
  ~JumpingClock() override { runtime::detachBackend(); }
  JumpingClock(const JumpingClock&) = delete;
  JumpingClock& operator=(const JumpingClock&) = delete;

  double now() override { return now_; }
  double timeOfDay() override { return now_; }
  void waitUntil(double untilSeconds, bool) override { now_ = std::max(now_, untilSeconds); }
  std::int64_t audioPosition() override { return static_cast<std::int64_t>(now_ * runtime::kSampleRate); }

 private:
  double now_ = 0;
};

void freshScreen() {
  runtime::resetMachine();
  Screen::setGraphicsMode();
}

void wholeScreenPaint(benchmark::State& state) {
  freshScreen();
  int colour = 1;
  for (auto _ : state) {
    Screen::paint(1, 1, colour);
    colour = colour % 254 + 1;
  }
}
BENCHMARK(wholeScreenPaint)->Name("draw:paint of the whole screen");

void farewellPaint(benchmark::State& state) {
  freshScreen();
  Screen::circle(160, 75, 140, 15, 0.4);
  int fill = 54;
  for (auto _ : state) {
    Screen::paint(160, 75, fill, 15);
    fill = fill == 54 ? 55 : 54;
  }
}
BENCHMARK(farewellPaint)->Name("draw:paint of the farewell ellipse");

void backdrop(benchmark::State& state) {
  freshScreen();
  for (auto _ : state) {
    Screen::clear();
    drawBackdrop();
  }
}
BENCHMARK(backdrop)->Name("draw:drawBackdrop")->Unit(benchmark::kMicrosecond);

void logo(benchmark::State& state) {
  freshScreen();
  const std::string path = std::string(CHIDON_DATA_DIR) + "/vemko.gif";
  for (auto _ : state) showPicture(path);
}
BENCHMARK(logo)->Name("draw:showPicture of the logo")->Unit(benchmark::kMicrosecond);

void topicMenu(benchmark::State& state) {
  JumpingClock clock;
  freshScreen();
  GameState game;
  game.turnName = "\x90\x99";
  const Quiz quiz = originalQuiz();
  int shown = 0;
  for (auto _ : state) {
    runtime::machine().keys.push_back('1');
    showTopicMenu(game, quiz);
    // The tone queue's history grows with every sweep; start again now and then.
    if (++shown % 1000 == 0) {
      state.PauseTiming();
      freshScreen();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(topicMenu)->Name("draw:the topic menu")->Unit(benchmark::kMicrosecond);

// The victory squares as the scoreboard draws them, without the tone that paces each one.
void squares(benchmark::State& state) {
  freshScreen();
  for (auto _ : state) {
    for (int x = 1; x <= 320; x += 32) {
      for (int y = 1; y <= 200; y += 32) {
        for (int c = 33; c >= 1; --c)
          Screen::line(x + 34 - c, y + 34 - c, x + c, y + c, c + 38, Screen::LineKind::Box);
      }
    }
  }
}
BENCHMARK(squares)->Name("draw:the squares animation without its waits")->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace chidon
