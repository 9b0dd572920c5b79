#pragma once
// The window's rules, kept apart from any backend's calls so they can be checked on their own and shared
// by every backend with a window: where the screen stands in the window and how it is scaled, which keys
// reach the game and which belong to the window, and what the screenshot key names its files. A backend
// translates its own key codes into the Key and KeyModifiers below.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const Rect&) const = default;
};

// How a source image of sourceWidth x sourceHeight reaches the window: first stretched by whole
// factors with nearest neighbour (preScaleX x preScaleY), then smoothly to output.
struct ScreenLayout {
  Rect output;
  int preScaleX = 1;
  int preScaleY = 1;
  bool operator==(const ScreenLayout&) const = default;
};

// Normal mode: the largest 4:3 rectangle centred in the drawable area (as a CRT showed both modes), the
// pre-scale the largest whole multiple that fits inside it. integerScale: square pixels at the largest
// whole multiple that fits, centred; a window too small for even one multiple shrinks the picture to fit.
ScreenLayout layoutScreen(int drawableWidth, int drawableHeight, int sourceWidth, int sourceHeight,
                          bool integerScale);

struct Size {
  int width = 0;
  int height = 0;
  bool operator==(const Size&) const = default;
};

// The window's first size in points: scale x (320 x 240); scale 0 picks the largest multiple that fits
// in the usable desktop with a margin, and at least 1.
Size initialWindowSize(int scale, int desktopWidth, int desktopHeight);

enum class WindowCommand { None, ToggleFullscreen, Screenshot, ToggleMute, VolumeDown, VolumeUp };

// The sound's level in percent of the speaker's own (already modest) level: F8 and F9 move it in steps
// of 10 between 10 and 100; silence is F10's job.
inline constexpr int kVolumeStepPercent = 10;
int steppedVolume(int percent, WindowCommand command);

// The keys the window's rules tell apart. Every other key is Other: keys with a character reach the game
// through the text input instead, and keys without one do nothing. Keypad Enter is Enter.
enum class Key { Other, Enter, Backspace, Escape, Tab, F8, F9, F10, F11, F12 };

// The modifiers held during a key press or a piece of text input.
struct KeyModifiers {
  bool shift = false;
  bool leftAlt = false;
  bool rightAlt = false;  // AltGr on many layouts
  bool alt() const { return leftAlt || rightAlt; }
  bool operator==(const KeyModifiers&) const = default;
};

struct KeyPress {
  Key key = Key::Other;
  KeyModifiers modifiers;
  bool repeat = false;       // sent again because the key is held
  bool modifierKey = false;  // the key is itself a modifier or a lock: Shift, Ctrl, Alt, Caps Lock...
  bool operator==(const KeyPress&) const = default;
};

// What a key press does: a command of the window, or a key for the game, or nothing. Printable characters
// do not come from here but from the text input, so that no key is delivered twice.
struct KeyAction {
  WindowCommand command = WindowCommand::None;
  std::optional<std::uint8_t> gameKey;
  bool operator==(const KeyAction&) const = default;
};
KeyAction keyDownAction(const KeyPress& press);

// While an error report is kept showing: whether a key press takes it away. The window's own keys do their
// work and leave it; so do held keys, modifiers on their own and anything with Alt.
bool dismissesReport(const KeyPress& press);

// The game's keys in a piece of text input (UTF-8): printable ASCII as it is, Hebrew letters as their
// code page 862 bytes; everything else is dropped, and so is all text typed with left Alt held.
std::vector<std::uint8_t> textInputKeys(std::string_view utf8, const KeyModifiers& modifiers);

// The first free name chidon-001.png, chidon-002.png, ... in directory (numbers grow past 999 as
// needed); nullopt when every number up to the limit is taken. taken(path) says whether a file exists.
std::optional<std::string> nextScreenshotPath(const std::string& directory,
                                              const std::function<bool(const std::string&)>& taken);

}  // namespace platform
