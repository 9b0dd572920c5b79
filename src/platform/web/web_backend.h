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
#include "platform/common/sound_state.h"
#include "platform/web/browser_keys.h"
#include "platform/web/sound_schedule.h"
#include "runtime/backend.h"
#include "runtime/keyboard.h"

namespace chidon::platform::web {

// The notices of the sound keys, as the game's texts hold them (code page 862, visual order).
struct SoundNotices {
  std::string_view off;
  std::string_view on;
  std::string_view volume;  // the percent follows it
};

class WebBackend final : public runtime::Backend {
 public:
  WebBackend(bool muted, SoundNotices notices);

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
  // After a farewell: the next game on the same data, as a key would start it.
  void requestNextGame();
  // Between games: sleeps until the page asks for a new game, or (when a key may start one) a key.
  void waitForNextGame(bool onKey);

 private:
  void present();
  void updateSound();
  void setSound();
  // Tells the page what the game waits for and what the screen says, when either changed.
  void tellPage();

  FramePacing pacing_;
  SoundSchedule sound_;
  SoundState soundState_;
  SoundNotices notices_;
  std::optional<std::string> requestedGame_;
  bool nextGameRequested_ = false;
  std::optional<Keyboard::KeyWait> toldWait_;
  std::optional<std::uint64_t> toldPrinted_;
  std::vector<std::uint8_t> rgba_;  // the frame handed to the canvas
};

}  // namespace chidon::platform::web
