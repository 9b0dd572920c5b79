/*
 * Steps a sound level and clamps the result whatever the command: 0 with None comes back as 10.
 */
#include "platform/common/volume.h"

#include <algorithm>

namespace chidon::platform {

int steppedVolume(int percent, WindowCommand command) {
  if (command == WindowCommand::VolumeDown) percent -= kVolumeStepPercent;
  if (command == WindowCommand::VolumeUp) percent += kVolumeStepPercent;
  return std::clamp(percent, kVolumeStepPercent, 100);
}

}  // namespace chidon::platform
