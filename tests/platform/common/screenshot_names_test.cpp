// How screenshots are named.

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "platform/common/screenshot_names.h"

namespace chidon::platform {
namespace {

// A set stands in for the disk: nextScreenshotPath asks its callback whether a path is taken, so
// the test needs no files.
TEST(WindowScreenshots, FirstFreeNameIsTaken) {
  struct Case {
    const char* rule;
    std::string directory;
    std::set<std::string> existing;
    std::optional<std::string> expected;
  };
  std::set<std::string> first999;
  for (int n = 1; n <= 999; ++n) {
    const std::string digits = std::to_string(n);
    // Pads to three digits, so 7 becomes 007. The min keeps the unsigned subtraction from wrapping
    // round for a number longer than three digits.
    first999.insert("/d/chidon-" + std::string(3 - std::min<std::size_t>(3, digits.size()), '0') + digits +
                    ".png");
  }
  const Case cases[] = {
      {"the first shot", "/d", {}, "/d/chidon-001.png"},
      {"after two shots, the third", "/d", {"/d/chidon-001.png", "/d/chidon-002.png"}, "/d/chidon-003.png"},
      {"a gap is used before a later number", "/d", {"/d/chidon-002.png"}, "/d/chidon-001.png"},
      {"a trailing slash makes no double slash", "/d/", {}, "/d/chidon-001.png"},
      {"no directory: the bare name", "", {}, "chidon-001.png"},
      {"past 999 the number grows", "/d", first999, "/d/chidon-1000.png"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(
        nextScreenshotPath(c.directory, [&](const std::string& path) { return c.existing.count(path) > 0; }),
        c.expected)
        << c.rule;
  }
  // This callback calls any path taken, so the function can return only if its search has an end.
  EXPECT_EQ(nextScreenshotPath("/d", [](const std::string&) { return true; }), std::nullopt)
      << "when every name is taken nothing is overwritten";
}

}  // namespace
}  // namespace chidon::platform
