/*
 * Turns a window command into a change of the sound state and a notice of what happened.
 * changeSound does the work, and applySoundCommand calls it once and puts the notice into words.
 */
#include "platform/common/sound_state.h"

#include "platform/common/volume.h"

namespace chidon::platform {

SoundNotice changeSound(SoundState& sound, WindowCommand command) {
  const bool soundKey = command == WindowCommand::ToggleMute || command == WindowCommand::VolumeDown ||
                        command == WindowCommand::VolumeUp;
  if (!soundKey) return {};
  // Checked before any change, so mute and volume keep their values while there is no device.
  if (!sound.device) return {SoundNotice::Kind::NoDevice};
  if (command == WindowCommand::ToggleMute) {
    sound.muted = !sound.muted;
    return {sound.muted ? SoundNotice::Kind::Off : SoundNotice::Kind::On};
  }
  // The mute flag is left alone, so a volume key pressed while muted changes the level without
  // unmuting.
  sound.volumePercent = steppedVolume(sound.volumePercent, command);
  return {SoundNotice::Kind::Volume, sound.volumePercent};
}

std::string applySoundCommand(SoundState& sound, WindowCommand command) {
  const SoundNotice notice = changeSound(sound, command);
  switch (notice.kind) {
    case SoundNotice::Kind::None:
      return {};
    case SoundNotice::Kind::NoDevice:
      return "no sound device";
    case SoundNotice::Kind::Off:
      return "sound off";
    case SoundNotice::Kind::On:
      return "sound on";
    case SoundNotice::Kind::Volume:
      return "volume " + std::to_string(notice.volumePercent) + "%";
  }
  return {};
}

}  // namespace chidon::platform
