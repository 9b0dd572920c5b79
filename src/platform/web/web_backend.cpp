/*
 * Runs the game's clock, waits, screen, sound and keys on the functions the page's script
 * provides. waitUntil is the centre: each turn presents a frame if one is due, tells the page what
 * changed, tops up the sound and then sleeps until the next of these is due. Keys and requests for
 * a game come in through methods of their own and leave state behind that a later turn reads. The
 * screen, speaker and key queue are the shared runtime::machine()'s; pacing_ and sound_ hold what
 * decides the next wake.
 */
#include "platform/web/web_backend.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/common/screen_layout.h"
#include "platform/web/page_contract.h"
#include "platform/web/page_json.h"
#include "runtime/machine.h"
#include "runtime/printed_text.h"
#include "runtime/program.h"
#include "runtime/render.h"
#include "runtime/time_base.h"

// The page's side, in web/library_chidon.js.
extern "C" {
double chidon_web_now();
double chidon_web_time_of_day();
void chidon_web_sleep(double seconds, int wakeOnKey, int keyWait);
int chidon_web_area_width();
int chidon_web_area_height();
int chidon_web_take_redraw();
void chidon_web_present(const std::uint8_t* rgba, int width, int height, int scaleX, int scaleY, int x, int y,
                        int outputWidth, int outputHeight);
void chidon_web_audio_rate(int samplesPerSecond);
// Below 0 while there is no clock to go by, as updateSound reads it.
double chidon_web_audio_clock();
void chidon_web_audio_play(const std::int16_t* samples, int count, double startSeconds, double firstSample);
void chidon_web_audio_gain(double gain, int muted, int volumePercent);
void chidon_web_toggle_fullscreen();
void chidon_web_notice(const char* text);
void chidon_web_waiting_for(int wait, int escapeEnds, int secondsLeft, int choices);
void chidon_web_screen_texts(const char* json);
}

namespace chidon::platform::web {

WebBackend::WebBackend(bool muted, SoundNotices notices) : pacing_(framePacingAt(0)), notices_(notices) {
  // The page's sound runs at the speaker's own rate: it has no other.
  chidon_web_audio_rate(runtime::kSampleRate);
  // Has to be stored before setSound, which sends the page whatever soundState_ holds.
  soundState_.muted = muted;
  setSound();
}

double WebBackend::now() {
  return chidon_web_now();
}

double WebBackend::timeOfDay() {
  return chidon_web_time_of_day();
}

void WebBackend::waitUntil(double untilSeconds, bool wakeOnKey) {
  bool keyWaitShown = false;
  for (;;) {
    // Thrown from inside the wait, this ends the game wherever it stands. The request stays set
    // until takeRequestedGame takes it, so until then any further wait throws at once too.
    if (requestedGame_) throw runtime::ProgramEnd{runtime::Ending::WindowClosed, {}};
    // The frame before the page's texts, so that a key's answer on the screen waits for nothing else.
    if (chidon_web_take_redraw() != 0) pacing_.redrawRequested = true;
    if (presentDue(pacing_, runtime::machine().video.changes, now())) present();
    tellPage();
    updateSound();
    // Tested after the frame, texts and sound, so even a wait that ends at once has brought them
    // up to date. The key stays in the queue for the caller.
    if (wakeOnKey && !runtime::machine().keys.empty()) return;
    const double t = now();
    if (!(t < untilSeconds)) return;  // also ends a wait of NaN

    const std::uint64_t changes = runtime::machine().video.changes;
    // The sound's due time counts from now, hence t +; the other two are times on the clock. With
    // t = 9.0, an end at 10.0, a frame due at 9.016 and sound due in 0.075, it wakes at 9.016 and
    // sleeps 0.016 seconds.
    const double wakeAt =
        std::min({untilSeconds, nextPresentSeconds(pacing_, changes), t + sound_.secondsUntilUpdate()});
    // The tests wait on this: the game waits for a key, and the canvas shows the screen as it is (one
    // wait of the game may sleep several times, for frames and sound, and counts once).
    int keyWait = 0;
    if (wakeOnKey && !framePending(pacing_, changes)) {
      // An endless wait sends 1 + 2 + 4 = 7 at its first such sleep and 1 + 4 = 5 at later ones.
      // While a frame is still pending it sends 0, and the beginning is kept for a later sleep.
      keyWait = static_cast<int>(kKeyWait | (keyWaitShown ? 0 : kKeyWaitBegins) |
                                 (std::isinf(untilSeconds) ? kKeyWaitForever : 0));
      keyWaitShown = true;
    }
    // Waking early does no harm: the loop tests everything anew and sleeps again for what is left.
    chidon_web_sleep(wakeAt - t, wakeOnKey ? 1 : 0, keyWait);
  }
}

// Updates first, as the position moves only in an update and would otherwise lag behind the audio
// clock.
std::int64_t WebBackend::audioPosition() {
  updateSound();
  return sound_.position();
}

void WebBackend::updateSound() {
  const double clock = chidon_web_audio_clock();
  const std::optional<SoundBlock> block = sound_.update(
      now(), clock >= 0 ? std::optional<double>(clock) : std::nullopt, runtime::machine().speaker);
  if (block) {
    chidon_web_audio_play(block->samples.data(), static_cast<int>(block->samples.size()), block->startSeconds,
                          static_cast<double>(block->firstSample));
  }
}

void WebBackend::setSound() {
  // Muting sends a gain of 0 but leaves volumePercent alone, so the volume is still there
  // afterwards; 70 percent gives 0.7.
  chidon_web_audio_gain(soundState_.muted ? 0.0 : soundState_.volumePercent / 100.0,
                        soundState_.muted ? 1 : 0, soundState_.volumePercent);
}

void WebBackend::tellPage() {
  // The screen first: what the game then waits for is read against it.
  const runtime::VideoState& video = runtime::machine().video;
  // Called on each turn of a wait, so only a changed count sends the texts again. The JSON is a
  // temporary, gone once the call returns: the page has to copy it by then.
  if (toldPrinted_ != video.printedChanges) {
    toldPrinted_ = video.printedChanges;
    chidon_web_screen_texts(printedLinesJson(runtime::printedLines(video)).c_str());
  }
  const Keyboard::KeyWait wait = Keyboard::expected();
  if (toldWait_ != wait) {
    toldWait_ = wait;
    chidon_web_waiting_for(static_cast<int>(wait.wait), Keyboard::escapeEnds(wait.wait) ? 1 : 0,
                           wait.secondsLeft, wait.choices);
  }
}

PageKeyAction WebBackend::keyDown(std::string_view code, unsigned modifiers, bool repeat) {
  const PageKeyAction page = pageKeyAction(code, modifiers, repeat);
  if (page.action.command == WindowCommand::ToggleFullscreen) chidon_web_toggle_fullscreen();
  // Each command goes through here; one that leaves the sound alone gives Kind::None, and the page
  // hears nothing of it.
  const SoundNotice notice = changeSound(soundState_, page.action.command);
  if (notice.kind != SoundNotice::Kind::None) {
    setSound();
    std::string text;
    if (notice.kind == SoundNotice::Kind::Off) text = runtime::logicalText(notices_.off);
    if (notice.kind == SoundNotice::Kind::On) text = runtime::logicalText(notices_.on);
    if (notice.kind == SoundNotice::Kind::Volume)
      text = runtime::logicalText(notices_.volume) + " " + std::to_string(notice.volumePercent) + "%";
    chidon_web_notice(text.c_str());
  }
  if (page.action.gameKey) {
    answerSoon(pacing_, now());
    runtime::deliverKey(*page.action.gameKey, runtime::KeySource::Player);
  }
  return page;
}

// Only notes the directory, and a second request replaces the first; the running game ends at the
// next turn of waitUntil.
void WebBackend::requestGame(std::string directory) {
  requestedGame_ = std::move(directory);
}

// Empties the request as it hands it over; left in place, it would end the next game at its first
// wait.
std::optional<std::string> WebBackend::takeRequestedGame() {
  return std::exchange(requestedGame_, std::nullopt);
}

void WebBackend::requestNextGame() {
  nextGameRequested_ = true;
}

void WebBackend::waitForNextGame(bool onKey) {
  // Keys left over from the last game would otherwise end this wait at once.
  runtime::machine().keys.clear();
  nextGameRequested_ = false;
  Keyboard::expect(onKey ? Keyboard::Wait::AnyKey : Keyboard::Wait::Nothing);
  try {
    while (!(onKey && !runtime::machine().keys.empty()) && !nextGameRequested_)
      waitUntil(runtime::kForever, onKey);
  } catch (const runtime::ProgramEnd&) {
    // The page asked for a new game.
  }
}

void WebBackend::present() {
  const runtime::VideoState& video = runtime::machine().video;
  const runtime::IndexedImage image = runtime::renderScreen(video);
  // Four bytes to a pixel: pixel 2 fills bytes 8 to 11. The buffer is a member, so its memory
  // serves the next frame again.
  rgba_.resize(image.pixels.size() * 4);
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    const auto& colour = image.palette[image.pixels[i]];
    std::copy(colour.begin(), colour.end(), rgba_.begin() + static_cast<std::ptrdiff_t>(i * 4));
    // Written after the colour is copied, so the pixel is opaque whatever the palette holds.
    rgba_[i * 4 + 3] = 255;
  }
  // The area is asked for at each frame, so a resized page is fitted the next time one is drawn.
  const ScreenLayout layout =
      layoutScreen(chidon_web_area_width(), chidon_web_area_height(), image.width, image.height, false);
  chidon_web_present(rgba_.data(), image.width, image.height, layout.preScaleX, layout.preScaleY,
                     layout.output.x, layout.output.y, layout.output.width, layout.output.height);
  // Comes last, with the change count just drawn and a fresh time, from which pacing_ judges
  // whether and when another frame is due.
  framePresented(pacing_, video.changes, now());
}

}  // namespace chidon::platform::web
