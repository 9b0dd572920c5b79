/*
 * Holds the decisions a window backend needs as functions of plain values: picture layout, window
 * size, key meaning, sound state, title and screenshot names. A key press goes through
 * keyDownAction, which yields either a window command or a byte for the game; sound commands then
 * go to applySoundCommand, whose notice windowTitle can show. Nothing is remembered here between
 * calls: the sound's state belongs to the caller, which passes it in.
 */
#include "platform/common/window_policy.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/common/window.h"
#include "runtime/text.h"
#include "runtime/video_state.h"

namespace platform {
namespace {

constexpr int kFallbackScale = 3;  // when the desktop's size is unknown
// Bounds the search in nextScreenshotPath; five digits still fit its 32-character name buffer.
constexpr int kScreenshotLimit = 99999;

// An odd pixel left over goes to the right or bottom: 1600 in an area of 1921 starts at 160 and
// leaves 161 after it.
Rect centred(int areaWidth, int areaHeight, int width, int height) {
  return Rect{(areaWidth - width) / 2, (areaHeight - height) / 2, width, height};
}

// The largest rectangle of aspect aspectWidth:aspectHeight inside the area, rounded to the nearest pixel.
Rect fitAspect(int areaWidth, int areaHeight, int aspectWidth, int aspectHeight) {
  const long long w = areaWidth;
  const long long h = areaHeight;
  // Compares the two aspects by cross-multiplying, which avoids fractions. For 4:3 in 1920x1080,
  // 5760 >= 4320, so the height is the limit and the width becomes 1440.
  if (w * aspectHeight >= h * aspectWidth) {
    // Adding half the divisor before dividing rounds to nearest: a height of 101 at 4:3 gives 811
    // / 6 = 135, for an exact 134.67.
    const int width = static_cast<int>((2 * h * aspectWidth + aspectHeight) / (2 * aspectHeight));
    return centred(areaWidth, areaHeight, width, areaHeight);
  }
  const int height = static_cast<int>((2 * w * aspectHeight + aspectWidth) / (2 * aspectWidth));
  return centred(areaWidth, areaHeight, areaWidth, height);
}

}  // namespace

ScreenLayout layoutScreen(int drawableWidth, int drawableHeight, int sourceWidth, int sourceHeight,
                          bool integerScale) {
  if (drawableWidth <= 0 || drawableHeight <= 0 || sourceWidth <= 0 || sourceHeight <= 0) return {};
  if (integerScale) {
    // The multiple is the graphics screen's, so that the picture keeps its size when the mode changes.
    const int factor =
        std::min(drawableWidth / runtime::kScreenWidth, drawableHeight / runtime::kScreenHeight);
    // In 1920x1080 the factor is min(6, 5) = 5, a picture of 1600x1000. The graphics screen is
    // pre-scaled by 5 and the 640x400 text screen by 2, both inside the same rectangle.
    if (factor >= 1) {
      const int width = runtime::kScreenWidth * factor;
      const int height = runtime::kScreenHeight * factor;
      return {centred(drawableWidth, drawableHeight, width, height), std::max(1, width / sourceWidth),
              std::max(1, height / sourceHeight)};
    }
    return {fitAspect(drawableWidth, drawableHeight, sourceWidth, sourceHeight), 1, 1};
  }
  const Rect output = fitAspect(drawableWidth, drawableHeight, 4, 3);
  // With 320x200 in a 1440x1080 output the pre-scale is 4 by 5, and the smooth stretch does the
  // rest. An output smaller than the source would divide to 0, hence the minimum of 1.
  return {output, std::max(1, output.width / sourceWidth), std::max(1, output.height / sourceHeight)};
}

Size initialWindowSize(int scale, int desktopWidth, int desktopHeight) {
  if (scale <= 0) {
    if (desktopWidth <= 0 || desktopHeight <= 0) {
      scale = kFallbackScale;
    } else {
      // Leave a tenth of the desktop for the window's frame and the panels.
      scale = std::min(desktopWidth * 9 / 10 / kWindowUnitWidth, desktopHeight * 9 / 10 / kWindowUnitHeight);
    }
  }
  // Raises the 0 that a very small desktop gives to 1, and holds a requested scale to the same
  // upper limit.
  scale = std::clamp(scale, 1, kLargestScale);
  return {kWindowUnitWidth * scale, kWindowUnitHeight * scale};
}

int steppedVolume(int percent, WindowCommand command) {
  if (command == WindowCommand::VolumeDown) percent -= kVolumeStepPercent;
  if (command == WindowCommand::VolumeUp) percent += kVolumeStepPercent;
  // The clamp applies whatever the command, so a level of 0 comes back as 10 even when neither
  // volume key was pressed.
  return std::clamp(percent, kVolumeStepPercent, 100);
}

std::optional<char> usLayoutCharacter(KeyPosition position, bool shift, bool capsLock) {
  // What each place types on the US layout, without and with Shift, in the order of KeyPosition after
  // the letters.
  constexpr std::string_view kPlain = "0123456789 -=[]\\;'`,./0123456789.+-*/";
  // Stops after the main block's 22 places, in step with kPlain. The keypad's places lie beyond
  // its end, so the keypad test below also keeps the lookup in range. A new KeyPosition must be
  // added to these strings at the same place.
  constexpr std::string_view kShifted = ")!@#$%^&*( _+{}|:\"~<>?";
  const auto index = static_cast<int>(position);
  constexpr auto kFirstLetter = static_cast<int>(KeyPosition::A);
  constexpr auto kFirstOther = static_cast<int>(KeyPosition::Digit0);
  if (index < kFirstLetter) return std::nullopt;
  if (index < kFirstOther) {
    const char letter = static_cast<char>('a' + (index - kFirstLetter));
    return shift != capsLock ? static_cast<char>(letter - 'a' + 'A') : letter;
  }
  const auto other = static_cast<std::size_t>(index - kFirstOther);
  if (other >= kPlain.size()) return std::nullopt;
  // The keypad types the same whatever the modifiers.
  const bool keypad = position >= KeyPosition::Keypad0;
  return shift && !keypad ? kShifted[other] : kPlain[other];
}

// The order of the tests matters. Window keys come before the general Alt test, so Alt with F9
// still changes the volume, and Alt+Enter is recognised before Enter can become a game key.
KeyAction keyDownAction(const KeyPress& press) {
  const bool repeat = press.repeat;
  const bool enter = press.key == Key::Enter;
  // The window's own keys act once per press; a held key does not repeat them.
  if (press.key == Key::F10) return {repeat ? WindowCommand::None : WindowCommand::ToggleMute, {}};
  // Volume keys repeat while held, like a volume knob turned further.
  if (press.key == Key::F8) return {WindowCommand::VolumeDown, {}};
  if (press.key == Key::F9) return {WindowCommand::VolumeUp, {}};
  if (press.key == Key::F11 || (press.modifiers.alt() && enter)) {
    // A repeat returns an empty action here instead of falling through, so holding Alt+Enter
    // neither flips the window back and forth nor sends Enter to the game.
    return {repeat ? WindowCommand::None : WindowCommand::ToggleFullscreen, {}};
  }
  if (press.key == Key::F12) return {repeat ? WindowCommand::None : WindowCommand::Screenshot, {}};
  if (press.modifiers.alt()) return {};
  switch (press.key) {
    case Key::Enter:
      return {WindowCommand::None, 13};
    case Key::Backspace:
      return {WindowCommand::None, 8};
    case Key::Escape:
      return {WindowCommand::None, 27};
    case Key::Tab:
      return {WindowCommand::None, 9};
    default:
      break;
  }
  // Tested after the switch, so Ctrl with Enter, Backspace, Escape or Tab still reaches the game;
  // only the character keys are silenced.
  if (press.control) return {};
  if (const std::optional<char> character =
          usLayoutCharacter(press.position, press.modifiers.shift, press.capsLock))
    return {WindowCommand::None, static_cast<std::uint8_t>(*character)};
  return {};
}

// The repeat test is needed beside the command test: a held F10 yields the command None and would
// otherwise take the report away.
bool dismissesReport(const KeyPress& press) {
  return keyDownAction(press).command == WindowCommand::None && !press.repeat && !press.modifierKey &&
         !press.modifiers.alt();
}

std::vector<std::uint8_t> textInputKeys(std::string_view utf8, const KeyModifiers& modifiers) {
  std::vector<std::uint8_t> keys;
  // Left Alt makes window shortcuts; right Alt stays AltGr, which some layouts type characters with.
  if (modifiers.leftAlt) return keys;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<std::uint8_t>(utf8[i]);
    if (lead < 0x80) {
      if (lead >= 0x20 && lead <= 0x7E) keys.push_back(lead);
      ++i;
      continue;
    }
    // Hebrew letters are all two-byte sequences; longer sequences and stray bytes are skipped whole.
    std::size_t length = 1;
    if ((lead & 0xE0) == 0xC0)
      length = 2;
    else if ((lead & 0xF0) == 0xE0)
      length = 3;
    else if ((lead & 0xF8) == 0xF0)
      length = 4;
    // A sequence cut short by the end of the text ends the scan before its missing bytes are read;
    // the keys found so far are kept.
    if (i + length > utf8.size()) break;
    bool wellFormed = length > 1;
    for (std::size_t k = 1; k < length; ++k) {
      wellFormed = wellFormed && (static_cast<std::uint8_t>(utf8[i + k]) & 0xC0) == 0x80;
    }
    // Only the lead byte is dropped, so the next byte is looked at afresh: C3 41 still gives the
    // letter A.
    if (!wellFormed) {
      ++i;
      continue;
    }
    if (length == 2) {
      if (const auto letter = runtime::hebrewLetterFromUtf8(lead, static_cast<std::uint8_t>(utf8[i + 1])))
        keys.push_back(*letter);
    }
    i += length;
  }
  return keys;
}

std::string applySoundCommand(SoundState& sound, WindowCommand command) {
  const bool soundKey = command == WindowCommand::ToggleMute || command == WindowCommand::VolumeDown ||
                        command == WindowCommand::VolumeUp;
  if (!soundKey) return {};
  if (!sound.device) return "no sound device";
  if (command == WindowCommand::ToggleMute) {
    sound.muted = !sound.muted;
    return sound.muted ? "sound off" : "sound on";
  }
  // Leaves muted as it is: the level can be changed while the sound is off.
  sound.volumePercent = steppedVolume(sound.volumePercent, command);
  return "volume " + std::to_string(sound.volumePercent) + "%";
}

std::string windowTitle(const SoundState& sound, const std::string& notice) {
  std::string suffix = notice;
  if (suffix.empty() && !sound.device) suffix = "no sound device";
  if (suffix.empty() && sound.muted) suffix = "sound off";
  return suffix.empty() ? "chidon" : "chidon - " + suffix;
}

// Counts from 1 on each call, so a number whose file was deleted is used again before higher ones.
// An empty directory gives the bare file name, relative to the current directory.
std::optional<std::string> nextScreenshotPath(const std::string& directory,
                                              const std::function<bool(const std::string&)>& taken) {
  for (int number = 1; number <= kScreenshotLimit; ++number) {
    char name[32];
    std::snprintf(name, sizeof name, "chidon-%03d.png", number);
    const std::string path =
        directory.empty() ? std::string(name) : (std::filesystem::path(directory) / name).string();
    if (!taken(path)) return path;
  }
  return std::nullopt;
}

}  // namespace platform
