// The sound keys.

#include <gtest/gtest.h>

#include <string>

#include "platform/common/sound_state.h"

namespace chidon::platform {
namespace {

// applySoundCommand changes the state it is given and returns the notice to show, so both are
// checked. A volume key at its limit still gives a notice, though the state stays as it was.
TEST(WindowSound, TheSoundKeysChangeTheSoundAndSaySo) {
  struct Case {
    const char* rule;
    SoundState before;
    WindowCommand command;
    SoundState after;
    std::string notice;
  };
  // The values are, in order: a sound device is there, the sound is muted, the volume in percent.
  const SoundState playing{true, false, 100};
  const SoundState muted{true, true, 100};
  const SoundState none{false, false, 100};
  const Case cases[] = {
      {"F10 mutes", playing, WindowCommand::ToggleMute, muted, "sound off"},
      {"F10 again brings the sound back", muted, WindowCommand::ToggleMute, playing, "sound on"},
      {"F8 lowers the volume", playing, WindowCommand::VolumeDown, {true, false, 90}, "volume 90%"},
      {"F9 at full stays full", playing, WindowCommand::VolumeUp, playing, "volume 100%"},
      {"the volume moves while muted, for later",
       muted,
       WindowCommand::VolumeDown,
       {true, true, 90},
       "volume 90%"},
      {"without a sound device F10 changes nothing and says why", none, WindowCommand::ToggleMute, none,
       "no sound device"},
      {"and so does the volume", none, WindowCommand::VolumeUp, none, "no sound device"},
      {"other commands leave the sound and say nothing", muted, WindowCommand::Screenshot, muted, ""},
  };
  for (const Case& c : cases) {
    // The rows are const and the command changes its argument, so it works on a copy.
    SoundState sound = c.before;
    EXPECT_EQ(applySoundCommand(sound, c.command), c.notice) << c.rule;
    EXPECT_EQ(sound, c.after) << c.rule;
  }
}

}  // namespace
}  // namespace chidon::platform
