#include "platform/common/sound_state.h"

#include "platform/common/volume.h"

namespace chidon::platform {

std::string applySoundCommand(SoundState& sound, WindowCommand command) {
  const bool soundKey = command == WindowCommand::ToggleMute || command == WindowCommand::VolumeDown ||
                        command == WindowCommand::VolumeUp;
  if (!soundKey) return {};
  if (!sound.device) return "no sound device";
  if (command == WindowCommand::ToggleMute) {
    sound.muted = !sound.muted;
    return sound.muted ? "sound off" : "sound on";
  }
  sound.volumePercent = steppedVolume(sound.volumePercent, command);
  return "volume " + std::to_string(sound.volumePercent) + "%";
}

}  // namespace chidon::platform
