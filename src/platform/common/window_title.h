#pragma once
// The window's title, which shows the sound's notices.

#include <string>

#include "platform/common/sound_state.h"

namespace chidon::platform {

// The window's title: "chidon", and after " - " the notice while one shows, else what the player should
// know about the sound: "sound off" while muted, "no sound device" when there is none.
std::string windowTitle(const SoundState& sound, const std::string& notice);

}  // namespace chidon::platform
