// The volume keys' steps.

#include <gtest/gtest.h>

#include "platform/common/volume.h"

namespace chidon::platform {
namespace {

// Both ends hold the value instead of passing it: 100 + 10 stays 100, and 10 - 10 stays 10, not 0.
// A command that is no volume key gives the percentage back unchanged.
TEST(WindowVolume, StepsOfTenBetweenTenAndFull) {
  struct Case {
    const char* rule;
    int percent;
    WindowCommand command;
    int expected;
  };
  const Case cases[] = {
      {"F8 lowers by a step", 100, WindowCommand::VolumeDown, 90},
      {"F9 raises by a step", 50, WindowCommand::VolumeUp, 60},
      {"never above full", 100, WindowCommand::VolumeUp, 100},
      {"never down to silence, which is the mute key's", 10, WindowCommand::VolumeDown, 10},
      {"other commands leave it", 70, WindowCommand::Screenshot, 70},
  };
  for (const Case& c : cases) EXPECT_EQ(steppedVolume(c.percent, c.command), c.expected) << c.rule;
}

}  // namespace
}  // namespace chidon::platform
