#pragma once
// The window's sound as its keys change it.

#include <string>

#include "platform/common/window_command.h"

namespace chidon::platform {

// The sound as the window's keys change it and its title shows it.
struct SoundState {
  bool device = true;  // a sound device plays the speaker; without one the game plays silently
  bool muted = false;
  int volumePercent = 100;
  bool operator==(const SoundState&) const = default;
};

// What a sound key did, for the notice that says so.
struct SoundNotice {
  enum class Kind { None, NoDevice, Off, On, Volume };
  Kind kind = Kind::None;
  int volumePercent = 0;  // Volume: the new level
  bool operator==(const SoundNotice&) const = default;
};

// What F8, F9 and F10 do to the sound. Without a sound device they change nothing and say so. Other
// commands leave the sound and say nothing.
SoundNotice changeSound(SoundState& sound, WindowCommand command);

// The same, with the notice the window's title shows for it ("sound off", "volume 50%").
std::string applySoundCommand(SoundState& sound, WindowCommand command);

}  // namespace chidon::platform
