#pragma once
// The backend of the page: the canvas, the keys of the page, WebAudio and real time, through the small
// JavaScript library web/library_chidon.js. The game's blocking waits stay as they are: a wait sleeps in
// the browser (Asyncify) until the moment the game needs, a key, or something the page asks for, and
// nothing runs in between.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/common/frame_pacing.h"
#include "platform/web/browser_keys.h"
#include "platform/web/sound_schedule.h"
#include "runtime/backend.h"

namespace chidon::platform::web {

class WebBackend final : public runtime::Backend {
 public:
  explicit WebBackend(bool muted);

  double now() override;
  double timeOfDay() override;
  // Ends the game with runtime::Ending::WindowClosed when the page asks for a new game.
  void waitUntil(double untilSeconds, bool wakeOnKey) override;
  std::int64_t audioPosition() override;

  // A key pressed in the page (see browser_keys.h): the window's command is done, the game's key queued.
  PageKeyAction keyDown(std::string_view code, unsigned modifiers, bool repeat);

  // The page asks for a new game on the data in directory.
  void requestGame(std::string directory);
  // The data directory of the game the page asked for, once; nothing when it asked for none.
  std::optional<std::string> takeRequestedGame();
  // Between games: sleeps until the page asks for a new game, or (when a key may start one) a key.
  void waitForNextGame(bool onKey);

 private:
  void present();
  void updateSound();
  void setMuted(bool muted);

  FramePacing pacing_;
  SoundSchedule sound_;
  bool muted_ = false;
  int volumePercent_ = 100;
  std::optional<std::string> requestedGame_;
  std::vector<std::uint8_t> rgba_;  // the frame handed to the canvas
};

}  // namespace chidon::platform::web
