// Window runs through runChidon with a window of the test's own: the window's options reach the opener,
// a window that cannot open is one line and exit code 1, an error report is kept showing until it is
// dismissed, and headless runs never open a window.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fixtures/data_set.h"
#include "fixtures/headless_run.h"
#include "platform/headless/headless_backend.h"
#include "runtime/program.h"
#include "script/key_script.h"

namespace chidon {

namespace {

// Plays a key script like the headless backend; when the script is used up the player closes the window.
// Counts how often it was asked to keep an error report showing.
class ScriptedWindow : public platform::headless::HeadlessBackend {
 public:
  ScriptedWindow(std::vector<script::ScriptEvent> events, int& dismissals)
      : HeadlessBackend(std::move(events)), dismissals_(dismissals) {}

  void waitUntil(double untilSeconds, bool wakeOnKey) override {
    try {
      HeadlessBackend::waitUntil(untilSeconds, wakeOnKey);
    } catch (const runtime::ProgramEnd& end) {
      if (end.ending != runtime::Ending::ScriptEnded) throw;
      throw runtime::ProgramEnd{runtime::Ending::WindowClosed, {}};
    }
  }
  void showUntilDismissed() override { ++dismissals_; }

 private:
  int& dismissals_;
};

// What the opener saw of a run.
struct Opened {
  std::optional<platform::WindowOptions> options;  // nothing when no window was asked for
  int dismissals = 0;
};

TEST(WindowRun, TheWindowPlaysTheGameAndTheEndingGivesTheExitCode) {
  fixtures::TempDir full("full");
  const std::string data = fixtures::writeDataSet(full.path());
  fixtures::TempDir broken("broken");
  fixtures::DataSetOptions withoutWheel;
  withoutWheel.omit = {"changerb.gif"};  // the stake screen's picture: the first round is an error report
  const std::string brokenData = fixtures::writeDataSet(broken.path(), withoutWheel);
  fixtures::TempDir empty("empty");

  constexpr platform::WindowOptions kDefaults{};
  struct Case {
    const char* rule;
    std::vector<std::string> args;
    std::string script;
    int exitCode;
    std::optional<platform::WindowOptions> options;
    int dismissals;
    std::string mentions;  // on standard error
  };
  const Case cases[] = {
      {"the farewell ends the run with code 0 and nothing is left showing",
       {"--data", data},
       "n abc<enter> xyz<enter> <esc> x",
       0,
       kDefaults,
       0,
       ""},
      {"closing the window ends it with code 0 too", {"--data", data}, "n abc", 0, kDefaults, 0, ""},
      {"the window's options reach the window",
       {"--data", data, "--fullscreen", "--scale", "3", "--mute", "--integer-scale"},
       "n",
       0,
       platform::WindowOptions{true, 3, true, true},
       0,
       ""},
      {"an error report is printed and kept showing until dismissed, then code 1",
       {"--data", brokenData},
       "n abc<enter> xyz<enter>",
       1,
       kDefaults,
       1,
       "changerb.gif: cannot be opened"},
      {"a data directory without data files: the report is kept showing too, then code 1",
       {"--data", empty.path()},
       "n abc<enter>",
       1,
       kDefaults,
       1,
       "no data files in " + empty.path()},
      {"a headless run opens no window", {"--headless", "--data", data}, "", 3, std::nullopt, 0, ""},
  };
  for (const Case& c : cases) {
    Opened opened;
    const auto openWindow =
        [&](const platform::WindowOptions& options) -> runtime::Result<std::unique_ptr<runtime::Backend>> {
      opened.options = options;
      auto script = script::parseKeyScript(c.script, "keys");
      if (!script) return runtime::fail(script.error());
      return std::unique_ptr<runtime::Backend>(
          std::make_unique<ScriptedWindow>(std::move(script->events), opened.dismissals));
    };
    const fixtures::Captured run = fixtures::runCaptured(c.args, openWindow);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.rule << ": " << run.errors;
    EXPECT_EQ(opened.options, c.options) << c.rule;
    EXPECT_EQ(opened.dismissals, c.dismissals) << c.rule;
    EXPECT_NE(run.errors.find(c.mentions), std::string::npos) << c.rule << ": " << run.errors;
    EXPECT_TRUE(run.errors.empty() || run.errors.rfind("chidon: ", 0) == 0) << c.rule << ": " << run.errors;
  }
}

TEST(WindowRun, AWindowThatCannotOpenIsOneLineAndCodeOne) {
  fixtures::TempDir full("full");
  const std::string data = fixtures::writeDataSet(full.path());
  const auto noDisplay =
      [](const platform::WindowOptions&) -> runtime::Result<std::unique_ptr<runtime::Backend>> {
    return runtime::fail("chidon: no display available (a test); use --headless");
  };
  const fixtures::Captured run = fixtures::runCaptured({"--data", data}, noDisplay);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.errors, "chidon: no display available (a test); use --headless\n");
}

}  // namespace

}  // namespace chidon
