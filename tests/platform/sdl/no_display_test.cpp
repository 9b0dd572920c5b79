// Without a display the window cannot open: one line that points to the headless mode, and no backend.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/sdl/sdl_backend.h"

// SDL's start-up opens the session bus (for screen savers and input methods) and D-Bus keeps what it
// allocated until exit; the leak checker of the sanitizer build reads these suppressions.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the name the leak checker looks for
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n";
}

namespace chidon {

namespace {

// Sets or clears an environment variable for the length of a scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_ = nullptr;
  std::optional<std::string> old_;
};

TEST(NoDisplay, OpenSaysWhyAndPointsToHeadless) {
  struct Case {
    const char* rule;
    const char* display;
    const char* expectedReason;
  };
  const Case cases[] = {
      {"no display named at all", nullptr, "neither DISPLAY nor WAYLAND_DISPLAY is set"},
      {"a display that is not there", ":65000", "(SDL: "},
  };
  for (const Case& c : cases) {
    const ScopedEnv display("DISPLAY", c.display);
    const ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    const ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
    const auto opened = platform::sdl::open({});
    EXPECT_FALSE(opened) << c.rule;
    const std::string& whyNot = opened.error();
    EXPECT_EQ(whyNot.rfind("chidon: no display available", 0), 0u) << c.rule << ": " << whyNot;
    EXPECT_NE(whyNot.find(c.expectedReason), std::string::npos) << c.rule << ": " << whyNot;
    EXPECT_NE(whyNot.find("use --headless"), std::string::npos) << c.rule << ": " << whyNot;
    EXPECT_EQ(whyNot.find('\n'), std::string::npos) << c.rule << ": one line";
  }
}

}  // namespace

}  // namespace chidon
