/*
 * Builds the title from one suffix, the first that applies: the notice, then a missing device,
 * then muting.
 */
#include "platform/common/window_title.h"

namespace chidon::platform {

std::string windowTitle(const SoundState& sound, const std::string& notice) {
  std::string suffix = notice;
  if (suffix.empty() && !sound.device) suffix = "no sound device";
  if (suffix.empty() && sound.muted) suffix = "sound off";
  return suffix.empty() ? "chidon" : "chidon - " + suffix;
}

}  // namespace chidon::platform
