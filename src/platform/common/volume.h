#pragma once
// The window's volume keys.

#include "platform/common/window_command.h"

namespace chidon::platform {

// The sound's level in percent of the speaker's own (already modest) level: F8 and F9 move it in steps
// of 10 between 10 and 100; silence is F10's job.
inline constexpr int kVolumeStepPercent = 10;
int steppedVolume(int percent, WindowCommand command);

}  // namespace chidon::platform
