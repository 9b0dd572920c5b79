// The window's title.

#include <gtest/gtest.h>

#include <string>

#include "platform/common/window_title.h"

namespace chidon::platform {
namespace {

// The rows fix an order of precedence: a notice comes first, then a missing device, then the mute
// switch. Only when none of these applies does the bare name stand alone.
TEST(WindowTitle, TheTitleShowsANoticeOrWhatIsUnusualAboutTheSound) {
  struct Case {
    const char* rule;
    // The device, the mute switch and the volume, in that order. The volume reaches the title only
    // through a notice: no row expects it from the state.
    SoundState sound;
    std::string notice;
    std::string title;
  };
  const Case cases[] = {
      {"playing, nothing to say", {true, false, 100}, "", "chidon"},
      {"muted, from the start with --mute", {true, true, 100}, "", "chidon - sound off"},
      {"no sound device, from the start", {false, false, 100}, "", "chidon - no sound device"},
      {"no device counts, not the mute switch", {false, true, 100}, "", "chidon - no sound device"},
      {"a notice while it shows",
       {true, false, 100},
       "saved /home/p/chidon-001.png",
       "chidon - saved /home/p/chidon-001.png"},
      {"a notice stands in for the sound's state while it shows",
       {true, true, 100},
       "volume 50%",
       "chidon - volume 50%"},
  };
  for (const Case& c : cases) EXPECT_EQ(windowTitle(c.sound, c.notice), c.title) << c.rule;
}

}  // namespace
}  // namespace chidon::platform
