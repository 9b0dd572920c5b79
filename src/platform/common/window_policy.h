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
// pre-scale the largest whole multiple that fits inside it. integerScale: square pixels, centred, both
// modes at the same size: the largest whole multiple of the graphics screen (320x200) that fits, at which
// graphics are shown pixel for pixel and text mode's 640x400 by its largest whole multiple inside, then
// smoothly the rest of the way; a window too small for even one multiple shrinks the picture to fit.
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
// by their place on the keyboard (KeyPosition), and keys without one do nothing. Keypad Enter is Enter.
enum class Key { Other, Enter, Backspace, Escape, Tab, F8, F9, F10, F11, F12 };

// The keys that type a character, by their place on the keyboard, named after what they type on the US
// layout: the main block and the keypad. A key types by its place whatever layout the player's system has,
// because the game maps Latin keys to Hebrew letters itself: a player with a Hebrew layout types the same
// names as one with a Latin layout.
// clang-format off
enum class KeyPosition : std::uint8_t {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  Space, Minus, Equals, LeftBracket, RightBracket, Backslash, Semicolon, Apostrophe, Grave, Comma, Period,
  Slash,
  Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9, KeypadPeriod,
  KeypadPlus, KeypadMinus, KeypadMultiply, KeypadDivide,
};
// clang-format on

// The character the key at position types on the US layout: Shift for the upper character, Caps Lock
// for capital letters (Shift with it for small ones); the keypad ignores both. Nothing for None.
std::optional<char> usLayoutCharacter(KeyPosition position, bool shift, bool capsLock);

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
  KeyPosition position = KeyPosition::None;  // where a key that types a character sits
  bool capsLock = false;                     // Caps Lock was on
  bool control = false;                      // Ctrl was held: no character
  bool operator==(const KeyPress&) const = default;
};

// What a key press does: a command of the window, or a key for the game, or nothing. A key with a place
// gives its US character (usLayoutCharacter), except with Alt or Ctrl held.
struct KeyAction {
  WindowCommand command = WindowCommand::None;
  std::optional<std::uint8_t> gameKey;
  bool operator==(const KeyAction&) const = default;
};
KeyAction keyDownAction(const KeyPress& press);

// While an error report is kept showing: whether a key press takes it away. The window's own keys do their
// work and leave it; so do held keys, modifiers on their own and anything with Alt.
bool dismissesReport(const KeyPress& press);

// The game's keys in a piece of text input (UTF-8), for text that no key with a place typed (an input
// method, a key the layout adds): printable ASCII as it is, Hebrew letters as their code page 862 bytes;
// everything else is dropped, and so is all text typed with left Alt held. The text a key with a place
// types is not the game's: that key gave its character already.
std::vector<std::uint8_t> textInputKeys(std::string_view utf8, const KeyModifiers& modifiers);

// The sound as the window's keys change it and its title shows it.
struct SoundState {
  bool device = true;  // a sound device plays the speaker; without one the game plays silently
  bool muted = false;
  int volumePercent = 100;
  bool operator==(const SoundState&) const = default;
};

// What F8, F9 and F10 do to the sound, and the notice the title shows for it ("sound off", "volume 50%").
// Without a sound device they change nothing and say so. Other commands leave the sound and say nothing.
std::string applySoundCommand(SoundState& sound, WindowCommand command);

// The window's title: "chidon", and after " - " the notice while one shows, else what the player should
// know about the sound: "sound off" while muted, "no sound device" when there is none.
std::string windowTitle(const SoundState& sound, const std::string& notice);

// The first free name chidon-001.png, chidon-002.png, ... in directory (numbers grow past 999 as
// needed); nullopt when every number up to the limit is taken. taken(path) says whether a file exists.
std::optional<std::string> nextScreenshotPath(const std::string& directory,
                                              const std::function<bool(const std::string&)>& taken);

}  // namespace platform
