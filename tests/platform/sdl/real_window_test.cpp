// The real program in a real window: its own Xvfb (which runs no window manager), real key presses through
// xdotool on a Latin and a Hebrew keyboard layout, the screenshot key, the title, fullscreen, and the
// window closed as a window manager closes it and as another program destroys it. Every step has a
// timeout, so a fault fails the test instead of hanging it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <signal.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "fixtures/data_set.h"
#include "fixtures/headless_run.h"
#include "fixtures/png_file.h"
#include "platform/common/frame_scaler.h"
#include "platform/common/screen_layout.h"
#include "platform/sdl/session/x_session.h"
#include "platform/sdl/x_client.h"
#include "runtime/font.h"
#include "runtime/render.h"
#include "script/key_script.h"

namespace chidon {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kStepSeconds = 20.0;     // no step of the test waits longer than this
constexpr int kPngPaletteColourType = 3;  // PNG_COLOR_TYPE_PALETTE

using fixtures::Child;
using fixtures::Launch;
using fixtures::readText;
using fixtures::ToolResult;

// The screenshots the program says it saved, in order, from its standard error.
std::vector<std::string> savedShots(const std::string& log) {
  std::vector<std::string> paths;
  const std::string said = "screenshot saved to ";
  for (std::size_t at = log.find(said); at != std::string::npos; at = log.find(said, at + 1)) {
    const std::size_t start = at + said.size();
    const std::size_t end = log.find('\n', start);
    if (end == std::string::npos) break;  // the line is still being written
    paths.push_back(log.substr(start, end - start));
  }
  return paths;
}

// How the program is started besides its arguments.
struct Setting {
  std::vector<std::string> environment;  // besides a dummy sound device and the software renderer
  std::string title = "^chidon$";        // the window's title when it opens, as xdotool matches it
};

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = fs::temp_directory_path() / ("chidon-window-" + std::to_string(getpid()) + "-" + info->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "data");
    fs::create_directories(root_ / "run");
  }
  void TearDown() override {
    chidon_.reset();
    xvfb_.reset();
    if (!HasFailure()) fs::remove_all(root_);
  }

  // Starts Xvfb on a display it chooses itself and returns that display's name.
  std::string startXvfb() {
    fixtures::Display display = fixtures::startXvfb(root_, 1024, 768, kStepSeconds);
    if (display.name.empty()) ADD_FAILURE() << display.error << "; the real-window test needs it";
    xvfb_ = std::move(display.server);
    return display.name;
  }

  ToolResult xdotool(const std::vector<std::string>& arguments) {
    return fixtures::xdotool(xdotool_, display_, arguments, root_, kStepSeconds);
  }

  void runXdotool(const std::vector<std::string>& arguments) {
    const ToolResult result = xdotool(arguments);
    ASSERT_EQ(result.exitCode, 0) << "xdotool " << arguments.front() << ": " << result.output;
  }

  // Xvfb, a data set, the program in its window with the keyboard's focus, started with arguments after
  // its data and window size. Returns the window, 0 on failure.
  unsigned long startGame(const fixtures::DataSetOptions& data,
                          const std::vector<std::string>& arguments = {"--seed", "7"},
                          const Setting& setting = {}) {
    const std::optional<std::string> tool = fixtures::findProgram("xdotool");
    if (!tool) {
      ADD_FAILURE() << "xdotool is not installed (Debian package xdotool); the real-window test needs it";
      return 0;
    }
    xdotool_ = *tool;
    display_ = startXvfb();
    if (display_.empty()) return 0;
    fs::remove_all(root_ / "data");  // a data set of an earlier start leaves nothing behind
    fixtures::writeDataSet((root_ / "data").string(), data);
    return launch(arguments, setting);
  }

  // The program once more on the display startGame began, with the keyboard's focus; its log in a file
  // of its own. Returns the window, 0 on failure.
  unsigned long launch(const std::vector<std::string>& arguments, const Setting& setting = {}) {
    log_ = root_ / ("chidon-" + std::to_string(++launches_) + ".log");
    std::vector<std::string> argv{CHIDON_EXECUTABLE, "--data", (root_ / "data").string(), "--scale", "2"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // Xvfb has no GPU: SDL's own software renderer rather than a software GL, whose libraries are
    // unloaded at exit with allocations the leak checker can no longer attribute.
    std::vector<std::string> environment = setting.environment;
    for (const std::string& own :
         {"DISPLAY=" + display_, std::string("SDL_AUDIODRIVER=dummy"), std::string("WAYLAND_DISPLAY="),
          std::string("SDL_RENDER_DRIVER=software"),
          // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one string, the source directory inside it
          std::string("LSAN_OPTIONS=suppressions=" CHIDON_SOURCE_DIR
                      "/tests/platform/sdl/lsan.supp:print_suppressions=0")}) {
      const std::string name = own.substr(0, own.find('=') + 1);
      bool given = false;
      for (const std::string& e : setting.environment) given = given || e.rfind(name, 0) == 0;
      if (!given) environment.push_back(own);
    }
    chidon_ = std::make_unique<Child>(Launch{argv, environment, root_ / "run", log_});
    if (!chidon_->started()) {
      ADD_FAILURE() << CHIDON_EXECUTABLE << " did not start";
      return 0;
    }
    const ToolResult found = xdotool({"search", "--sync", "--onlyvisible", "--name", setting.title});
    if (found.exitCode != 0) {
      ADD_FAILURE() << "no window appeared: " << readText(log_);
      return 0;
    }
    const unsigned long window = std::stoul(found.output);
    const ToolResult focused = xdotool({"windowfocus", "--sync", std::to_string(window)});
    if (focused.exitCode != 0) ADD_FAILURE() << "the window did not take the focus: " << focused.output;
    return window;
  }

  std::vector<std::string> shootUntilTheNamesShow(std::string& differences);

  // The window's title now.
  std::string title(unsigned long window) {
    const ToolResult named = xdotool({"getwindowname", std::to_string(window)});
    std::string name = named.output;
    while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
    return name;
  }

  // Waits until the title is the expected one; the title it had last.
  std::string waitForTitle(unsigned long window, const std::string& expected) {
    const auto deadline = Clock::now() + std::chrono::duration<double>(kStepSeconds);
    std::string now = title(window);
    while (now != expected && Clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      now = title(window);
    }
    return now;
  }

  // Waits until the program has written text on its standard error; whether it did in time.
  bool waitForLog(const std::string& text) {
    const auto deadline = Clock::now() + std::chrono::duration<double>(kStepSeconds);
    while (readText(log_).find(text) == std::string::npos && Clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return readText(log_).find(text) != std::string::npos;
  }

  // Presses the screenshot key; the path the program names on stderr, or empty when it names none in time.
  std::string shoot(double seconds = kStepSeconds) {
    const std::size_t before = savedShots(readText(log_)).size();
    runXdotool({"key", "F12"});
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
      const std::vector<std::string> shots = savedShots(readText(log_));
      if (shots.size() > before) return shots[before];
      if (Clock::now() >= deadline) return {};
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }

  fs::path root_;
  fs::path log_;
  std::string display_;
  std::string xdotool_;
  int launches_ = 0;
  std::unique_ptr<Child> xvfb_;
  std::unique_ptr<Child> chidon_;
};

// One screen pixel of a 1600x1200 shot: its 5x6 block must be one index throughout.
std::optional<std::uint8_t> screenPixel(const fixtures::PngFile& png, int x, int y) {
  const std::uint8_t index = png.at(x * 5, y * 6);
  for (int dy = 0; dy < 6; ++dy) {
    for (int dx = 0; dx < 5; ++dx) {
      if (png.at(x * 5 + dx, y * 6 + dy) != index) return std::nullopt;
    }
  }
  return index;
}

// Differences between the shot and the start-up's name entry after the second name "tkv" (typed on
// a Latin keyboard: alef, lamed, he), each a line; empty when the shot shows it.
std::string nameEntryDifferences(const fixtures::PngFile& png, const fixtures::Picture& logo) {
  std::ostringstream out;
  const auto cellText = [](int column) { return "row 2, column " + std::to_string(column); };
  // The letters stand right to left from column 14 in colour 129, each cell drawn whole.
  const std::pair<int, std::uint8_t> letters[] = {{14, 0x80}, {13, 0x8C}, {12, 0x84}};
  for (const auto& [column, character] : letters) {
    int wrong = 0;
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        const bool ink = ((runtime::kFont8x8[character][static_cast<std::size_t>(y)] >> (7 - x)) & 1) != 0;
        wrong += screenPixel(png, (column - 1) * 8 + x, 8 + y) != std::optional<std::uint8_t>(ink ? 129 : 0);
      }
    }
    if (wrong > 0)
      out << cellText(column) << ": " << wrong << " of 64 pixels are not the letter in colour 129\n";
  }
  // Columns 10, 11 and 15 were blanked; the prompt of columns 16 to 39 is in colour 133.
  for (const int column : {10, 11, 15}) {
    for (int y = 8; y < 16; ++y) {
      for (int x = (column - 1) * 8; x < column * 8; ++x) {
        if (screenPixel(png, x, y) != std::optional<std::uint8_t>(0)) {
          out << cellText(column) << ": not blank\n";
          y = 16;
          break;
        }
      }
    }
  }
  int promptInk = 0;
  int promptOther = 0;
  for (int y = 8; y < 16; ++y) {
    for (int x = 15 * 8; x < 39 * 8; ++x) {
      const std::optional<std::uint8_t> index = screenPixel(png, x, y);
      promptInk += index == std::optional<std::uint8_t>(133);
      promptOther += index != std::optional<std::uint8_t>(133) && index != std::optional<std::uint8_t>(0);
    }
  }
  if (promptInk == 0 || promptOther > 0) out << "the prompt is not in colour 133 on black\n";
  // The logo is everywhere else, with its colour table in the DAC.
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{200, 150}, std::pair{319, 199}, std::pair{40, 8}}) {
    if (screenPixel(png, x, y) !=
        std::optional<std::uint8_t>(logo.pixels[static_cast<std::size_t>(y * 320 + x)])) {
      out << "logo pixel (" << x << ", " << y << ") is not the picture's\n";
    }
  }
  return out.str();
}

// Shoots until the shot shows the name entry after the second name "tkv" (the keys reach the game in their
// own time); the shots taken, in order. The differences of the last one go to differences.
std::vector<std::string> WindowTest::shootUntilTheNamesShow(std::string& differences) {
  const fixtures::Picture logo = fixtures::dataSetPicture("vemko");
  differences = "no screenshot was saved";
  std::vector<std::string> shots;
  const auto deadline = Clock::now() + std::chrono::duration<double>(kStepSeconds);
  while (!differences.empty() && Clock::now() < deadline) {
    if (!shots.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const std::string shot = shoot();
    if (shot.empty()) break;
    shots.push_back(shot);
    const runtime::Result<fixtures::PngFile> png = fixtures::readPng(shot);
    if (!png) {
      differences = png.error();
      break;
    }
    EXPECT_EQ(png->width, 1600);
    EXPECT_EQ(png->height, 1200);
    EXPECT_EQ(png->colourType, kPngPaletteColourType);
    EXPECT_EQ(png->bitDepth, 8);
    if (png->width != 1600 || png->height != 1200 || png->palette.size() < logo.colours.size()) break;
    // The DAC holds the logo's colour table, divided by 4 on its way in and scaled back to 8 bits.
    for (std::size_t i = 0; i < logo.colours.size(); ++i) {
      for (std::size_t c = 0; c < 3; ++c) {
        EXPECT_EQ(png->palette[i][c], runtime::dacTo8Bit(static_cast<std::uint8_t>(logo.colours[i][c] / 4)))
            << "palette entry " << i;
      }
    }
    differences = nameEntryDifferences(*png, logo);
  }
  return shots;
}

TEST_F(WindowTest, NamesTypedInTheWindowShowInTheScreenshotAndClosingEndsWithCodeZero) {
  const unsigned long window = startGame({});
  ASSERT_NE(window, 0u);
  // Not F at the greeting (no instructions), the first name and Enter, then the second name's letters.
  runXdotool({"key", "--delay", "40", "n"});
  runXdotool({"type", "--delay", "40", "abc"});
  runXdotool({"key", "--delay", "40", "Return"});
  runXdotool({"type", "--delay", "40", "tkv"});

  std::string differences;
  std::vector<std::string> shots = shootUntilTheNamesShow(differences);
  EXPECT_EQ(differences, "") << "the last screenshot, " << (shots.empty() ? "none" : shots.back());

  // One more shot never overwrites: the names count up in the directory the program started from.
  shots.push_back(shoot());
  for (std::size_t i = 0; i < shots.size(); ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "chidon-%03zu.png", i + 1);
    EXPECT_EQ(fs::path(shots[i]), root_ / "run" / name);
    EXPECT_TRUE(fs::is_regular_file(shots[i]));
  }

  const runtime::Result<void> closed = fixtures::askWindowToClose(display_, window);
  ASSERT_TRUE(closed) << closed.error();
  const std::optional<int> exitCode = chidon_->waitFor(kStepSeconds);
  ASSERT_TRUE(exitCode) << "the program did not end when its window was closed";
  EXPECT_EQ(*exitCode, 0) << readText(log_);
}

TEST_F(WindowTest, ASystemLayoutOfHebrewTypesTheSameNamesAsALatinOne) {
  const unsigned long window = startGame({});
  ASSERT_NE(window, 0u);
  runXdotool({"key", "--delay", "40", "n"});
  // The keys by their Hebrew letters on the Israeli layout: gimel bet is "dc", then alef lamed he, the
  // letters of the T, K and V keys. The game's names come from the places of the keys.
  const runtime::Result<void> hebrew = fixtures::useKeyboardLayout(display_, "il");
  ASSERT_TRUE(hebrew) << hebrew.error();
  runXdotool({"key", "--delay", "40", "hebrew_gimel", "hebrew_bet", "Return"});
  runXdotool({"key", "--delay", "40", "hebrew_aleph", "hebrew_lamed", "hebrew_he"});

  std::string differences;
  const std::vector<std::string> shots = shootUntilTheNamesShow(differences);
  EXPECT_EQ(differences, "") << "the last screenshot, " << (shots.empty() ? "none" : shots.back());
}

TEST_F(WindowTest, AnErrorReportStaysInTheWindowUntilAKeyThenEndsWithCodeOne) {
  fixtures::DataSetOptions data;
  data.omit = {"changerb.gif"};  // the stake screen's picture: the first round ends in an error report
  const unsigned long window = startGame(data);
  ASSERT_NE(window, 0u);
  runXdotool({"key", "--delay", "40", "n"});
  runXdotool({"type", "--delay", "40", "abc"});
  runXdotool({"key", "--delay", "40", "Return"});
  runXdotool({"type", "--delay", "40", "def"});
  runXdotool({"key", "--delay", "40", "Return"});
  const auto deadline = Clock::now() + std::chrono::duration<double>(kStepSeconds);
  while (readText(log_).find("changerb") == std::string::npos && Clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_NE(readText(log_).find("changerb"), std::string::npos) << "no error report: " << readText(log_);

  // Keys typed before the report do not take it away, and the window's own keys leave it showing.
  std::string shot;
  while (shot.empty() && Clock::now() < deadline) shot = shoot(0.3);
  EXPECT_FALSE(shot.empty()) << "the screenshot key did nothing while the report showed";
  EXPECT_FALSE(chidon_->waitFor(0)) << "the report went away by itself";

  // A key takes it away (pressed again while the program may still be settling into the wait).
  std::optional<int> exitCode;
  while (!exitCode && Clock::now() < deadline + std::chrono::duration<double>(kStepSeconds)) {
    runXdotool({"key", "x"});
    exitCode = chidon_->waitFor(0.3);
  }
  ASSERT_TRUE(exitCode) << "a key did not end the program";
  EXPECT_EQ(*exitCode, 1) << readText(log_);
}

// The --state of a run with its "time" left out: what a replay on another clock must give again.
std::string stateWithoutTime(const fs::path& path) {
  runtime::Result<fixtures::JsonObject> state = fixtures::parseFlatJson(readText(path));
  if (!state) return path.string() + ": " + state.error();
  state->erase("time");
  std::string fields;
  for (const auto& [name, value] : *state) {
    const bool number = value.kind == fixtures::JsonValue::Kind::Number;
    fields += name + "=" + (number ? std::to_string(value.number) : value.text) + "\n";
  }
  return fields;
}

TEST_F(WindowTest, AGameRecordedInTheWindowReplaysHeadlessAndInTheWindowToTheSameEnd) {
  const fs::path run = root_ / "run";
  const std::string recording = (run / "game.keys").string();
  // No --seed: the game seeds from the clock, and the recording keeps the seed.
  const unsigned long window =
      startGame({}, {"--record", recording, "--state", (run / "window.json").string(), "--shot",
                     (run / "window.png").string()});
  ASSERT_NE(window, 0u);
  // The greeting (no instructions), both names, a blessings question answered right, Esc at the second
  // stake and a key on the farewell screen: a short game, since it is played twice in real time.
  // Every key comes well clear of the game's own times (a question's ten seconds, the pause after an
  // answer).
  struct Step {
    double pauseSeconds;
    std::vector<std::string> keys;  // xdotool's arguments
  };
  const Step steps[] = {
      {0, {"key", "n"}},  // no instructions
      {0.3, {"type", "--delay", "60", "abc"}},
      {0, {"key", "Return"}},
      {0.3, {"type", "--delay", "60", "def"}},
      {0, {"key", "Return"}},
      {0.3, {"key", "F12"}},  // the window's own keys, which no recording holds
      {0.3, {"key", "F10"}},
      {1.5, {"type", "--delay", "60", "10"}},  // a stake of 10 on blessings, answered 1
      {0, {"key", "Return"}},
      {0.5, {"key", "1"}},
      {1.5, {"key", "1"}},
      {4.5, {"key", "Escape"}},  // at the next stake
      {5, {"key", "x"}},         // on the farewell screen
  };

  for (const Step& step : steps) {
    std::this_thread::sleep_for(std::chrono::duration<double>(step.pauseSeconds));
    runXdotool(step.keys);
  }
  std::optional<int> exitCode = chidon_->waitFor(kStepSeconds);
  ASSERT_TRUE(exitCode) << "the farewell's key did not end the game: " << readText(log_);
  ASSERT_EQ(*exitCode, 0) << readText(log_);
  const std::string window_state = stateWithoutTime(run / "window.json");
  ASSERT_NE(window_state.find("ending=farewell"), std::string::npos) << window_state;

  const auto script = script::parseKeyScript(readText(recording), recording);
  ASSERT_EQ(script.error(), "");
  ASSERT_TRUE(script->seed) << readText(recording);
  EXPECT_TRUE(*script->seed >= 0 && *script->seed < 86400)
      << "the clock's seconds of the day: " << *script->seed;
  EXPECT_EQ(script->events.size(), 16U) << "every key the game took, and none of the window's own (F10, F12)";

  // Headless, on its virtual clock: the same state and the same last screen.
  const fixtures::Captured headless = fixtures::runCaptured(
      {"--headless", "--data", (root_ / "data").string(), "--keys", recording, "--state",
       (run / "headless.json").string(), "--shot", (run / "headless.png").string()});
  EXPECT_EQ(headless.exitCode, 0) << headless.errors;
  EXPECT_EQ(stateWithoutTime(run / "headless.json"), window_state);
  EXPECT_TRUE(readText(run / "headless.png") == readText(run / "window.png")) << "the last screens differ";

  // In the window again, in real time: the keyboard is kept out while the game is replayed.
  ASSERT_NE(launch({"--replay", recording, "--state", (run / "replay.json").string()}), 0u);
  std::this_thread::sleep_for(std::chrono::seconds(2));
  runXdotool({"type", "--delay", "100", "999"});
  exitCode = chidon_->waitFor(60);
  ASSERT_TRUE(exitCode) << "the replay did not end the game: " << readText(log_);
  EXPECT_EQ(*exitCode, 0) << readText(log_);
  EXPECT_EQ(stateWithoutTime(run / "replay.json"), window_state);
}

// The lines of the program's standard error that do not begin "chidon: ", one a line.
std::string foreignLines(const std::string& log) {
  std::istringstream lines(log);
  std::string foreign;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("chidon: ", 0) != 0) foreign += line + "\n";
  }
  return foreign;
}

int linesWith(const std::string& log, const std::string& text) {
  std::istringstream lines(log);
  int count = 0;
  for (std::string line; std::getline(lines, line);) count += line.find(text) != std::string::npos;
  return count;
}

TEST_F(WindowTest, TheTitleSaysHowTheSoundStandsAndWhereTheScreenshotWent) {
  struct Case {
    const char* rule;
    std::vector<std::string> arguments;
    Setting setting;
    std::string afterMuteKey;  // the title after F10
    int soundWarnings;         // lines on standard error about the sound device
  };
  const Case cases[] = {
      {"a sound device and the sound on: the plain title, F10 turns it off", {}, {}, "chidon - sound off", 0},
      {"--mute: the title says so from the start",
       {"--mute"},
       {{}, "^chidon - sound off$"},
       "chidon - sound on",
       0},
      // The system's sound library asked for a card that is not there says why at length on standard error.
      {"no sound device: the title says so, F10 too, and the one line of the game is all that is printed",
       {},
       {{"SDL_AUDIODRIVER=alsa", "AUDIODEV=hw:99"}, "^chidon - no sound device$"},
       "chidon - no sound device",
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    chidon_.reset();
    xvfb_.reset();
    const unsigned long window = startGame({}, c.arguments, c.setting);
    ASSERT_NE(window, 0u);
    runXdotool({"key", "F10"});
    EXPECT_EQ(waitForTitle(window, c.afterMuteKey), c.afterMuteKey);

    // The screenshot's full path, in the title and on standard error.
    fs::remove(root_ / "run" / "chidon-001.png");
    const std::string shot = shoot();
    EXPECT_EQ(fs::path(shot), root_ / "run" / "chidon-001.png");
    EXPECT_TRUE(fs::path(shot).is_absolute()) << shot;
    EXPECT_EQ(title(window), "chidon - saved " + shot) << "the title changed before the line was written";

    const std::string log = readText(log_);
    EXPECT_EQ(foreignLines(log), "") << "every line the program prints is its own";
    EXPECT_EQ(linesWith(log, "sound device"), c.soundWarnings) << log;
  }
}

TEST_F(WindowTest, AWindowThatAnotherProgramDestroysEndsTheGameAsTheCloseButtonDoes) {
  struct Case {
    const char* rule;
    fixtures::DataSetOptions data;
    std::vector<std::vector<std::string>> keys;  // xdotool's commands before the window goes
    std::string waitFor;                         // on standard error, before it goes
    int exitCode;
  };
  fixtures::DataSetOptions withoutWheel;
  withoutWheel.omit = {"changerb.gif"};
  const Case cases[] = {
      {"while the game waits for a key: code 0", {}, {}, "", 0},
      {"while the next screen is being drawn and shown", {}, {{"key", "n"}}, "", 0},
      {"while an error report shows: the report's code, 1, as with the close button",
       withoutWheel,
       {{"key", "--delay", "40", "n"},
        {"type", "--delay", "40", "abc"},
        {"key", "Return"},
        {"type", "--delay", "40", "def"},
        {"key", "Return"}},
       "changerb",
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    chidon_.reset();
    xvfb_.reset();
    const unsigned long window = startGame(c.data);
    ASSERT_NE(window, 0u);
    for (const std::vector<std::string>& command : c.keys) runXdotool(command);
    if (!c.waitFor.empty()) {
      ASSERT_TRUE(waitForLog(c.waitFor)) << readText(log_);
    }
    // xdotool's windowclose destroys the window (XDestroyWindow), as a program without a window manager's
    // manners would.
    runXdotool({"windowclose", std::to_string(window)});
    const std::optional<int> exitCode = chidon_->waitFor(kStepSeconds);
    ASSERT_TRUE(exitCode) << "the program did not end when its window was destroyed";
    EXPECT_EQ(*exitCode, c.exitCode) << readText(log_);
    EXPECT_EQ(foreignLines(readText(log_)), "") << "no X error";
  }
}

// A run that a signal or the display's end stops: every output whole, "ending": "signal", the shell's code
// for the signal, and no line but the program's own.
TEST_F(WindowTest, ASignalOrTheDisplaysEndStopsTheRunWithItsOutputsWhole) {
  struct Case {
    const char* rule;
    std::function<void()> stop;
    int exitCode;
    std::string said;  // the whole of standard error
  };
  const Case cases[] = {
      {"SIGTERM while the game waits for a key", [this] { kill(chidon_->pid(), SIGTERM); }, 128 + SIGTERM,
       ""},
      {"SIGINT, as Ctrl-C at the terminal sends", [this] { kill(chidon_->pid(), SIGINT); }, 128 + SIGINT, ""},
      {"the X server goes away: as a hangup, said in the program's own words", [this] { xvfb_.reset(); },
       128 + SIGHUP, "chidon: the display went away (its X server closed the connection)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    chidon_.reset();
    xvfb_.reset();
    const fs::path run = root_ / "run";
    fs::remove_all(run);
    fs::create_directories(run);
    const unsigned long window =
        startGame({}, {"--seed", "7", "--record", (run / "game.keys").string(), "--state",
                       (run / "state.json").string(), "--shot", (run / "end.png").string()});
    ASSERT_NE(window, 0u);
    runXdotool({"key", "--delay", "40", "n"});
    runXdotool({"type", "--delay", "40", "abc"});
    // The keys reached the game once the recording, growing beside its file, holds them.
    const auto keysRecorded = [&run] {
      const auto part = script::parseKeyScript(readText(run / "game.keys.part"), "game.keys.part");
      return part ? part->events.size() : 0;
    };
    const auto deadline = Clock::now() + std::chrono::duration<double>(kStepSeconds);
    while (keysRecorded() < 4 && Clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_EQ(keysRecorded(), 4U) << readText(run / "game.keys.part") << readText(log_);

    c.stop();
    const std::optional<int> exitCode = chidon_->waitFor(kStepSeconds);
    ASSERT_TRUE(exitCode) << "the run did not end: " << readText(log_);
    EXPECT_EQ(*exitCode, c.exitCode) << readText(log_);
    EXPECT_EQ(readText(log_), c.said);
    EXPECT_NE(stateWithoutTime(run / "state.json").find("ending=signal"), std::string::npos)
        << readText(run / "state.json");
    const auto script = script::parseKeyScript(readText(run / "game.keys"), "game.keys");
    ASSERT_EQ(script.error(), "");
    EXPECT_EQ(script->events.size(), 4U) << "n, a, b, c: the keys the game took";
    EXPECT_FALSE(fs::exists(run / "game.keys.part")) << "renamed at the end";
    const runtime::Result<fixtures::PngFile> shot = fixtures::readPng((run / "end.png").string());
    EXPECT_TRUE(shot) << shot.error();
  }
}

// Where the window shows the logo other than as the layout puts it: the first few of a grid of screen
// pixels, each looked at in the middle of its block; "" when the picture is whole and in its place.
std::string pictureDifferences(const fixtures::WindowImage& image, const fixtures::Picture& logo) {
  const platform::ScreenLayout layout = platform::layoutScreen(image.width, image.height, 320, 200, false);
  const std::vector<platform::ScaleTap> columns =
      platform::scaleTaps(320, layout.preScaleX, layout.output.width);
  const std::vector<platform::ScaleTap> rows =
      platform::scaleTaps(200, layout.preScaleY, layout.output.height);
  // The middle one of the window's pixels that show screen pixel p alone.
  const auto middleOf = [](const std::vector<platform::ScaleTap>& taps, int p) {
    std::vector<int> alone;
    for (std::size_t i = 0; i < taps.size(); ++i) {
      if (taps[i] == platform::ScaleTap{p, 0}) alone.push_back(static_cast<int>(i));
    }
    return alone.empty() ? -1 : alone[alone.size() / 2];
  };
  std::ostringstream out;
  int shown = 0;
  // Rows 0 to 23 hold the prompt and the names; the logo is everywhere below.
  for (int y = 24; y < 200 && shown < 5; y += 11) {
    for (int x = 0; x < 320 && shown < 5; x += 13) {
      const int wx = middleOf(columns, x);
      const int wy = middleOf(rows, y);
      const auto& c = logo.colours[logo.pixels[static_cast<std::size_t>(y * 320 + x)]];
      std::uint32_t expected = 0;
      for (std::size_t k = 0; k < 3; ++k) {
        expected = expected << 8 | runtime::dacTo8Bit(static_cast<std::uint8_t>(c[k] / 4));
      }
      const std::uint32_t shownColour =
          wx < 0 || wy < 0 ? 0xFFFFFFFFu : image.at(layout.output.x + wx, layout.output.y + wy);
      if (shownColour != expected) {
        out << "screen pixel (" << x << ", " << y << ") shows " << std::hex << shownColour << " for "
            << expected << std::dec << "\n";
        ++shown;
      }
    }
  }
  return out.str();
}

TEST_F(WindowTest, FullscreenWithoutAWindowManagerCoversTheDisplayWithTheWholePicture) {
  const unsigned long window = startGame({});
  ASSERT_NE(window, 0u);
  const fixtures::Picture logo = fixtures::dataSetPicture("vemko");
  runXdotool({"key", "n"});
  struct Step {
    const char* rule;
    std::vector<std::string> keys;
    int x, y, width, height;  // where the window stands after it
  };
  const Step steps[] = {
      {"the window as it opened, --scale 2", {}, 192, 144, 640, 480},
      {"F11: the whole display, Xvfb's 1024x768", {"key", "F11"}, 0, 0, 1024, 768},
      {"F11 again: back where it was", {"key", "F11"}, 192, 144, 640, 480},
      {"Alt+Enter does the same", {"key", "alt+Return"}, 0, 0, 1024, 768},
  };
  for (const Step& step : steps) {
    if (!step.keys.empty()) runXdotool(step.keys);
    // The window moves and the picture follows in their own time: look until both are right.
    std::string differences = "the window cannot be read";
    fixtures::WindowImage image;
    const auto deadline = Clock::now() + std::chrono::duration<double>(kStepSeconds);
    do {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      runtime::Result<fixtures::WindowImage> read = fixtures::readWindow(display_, window);
      if (!read) continue;
      image = std::move(*read);
      differences =
          image.x != step.x || image.y != step.y || image.width != step.width || image.height != step.height
              ? "the window stands elsewhere"
              : pictureDifferences(image, logo);
    } while (!differences.empty() && Clock::now() < deadline);
    EXPECT_EQ(differences, "") << step.rule << ": the window at (" << image.x << ", " << image.y << "), "
                               << image.width << "x" << image.height;
  }
}

}  // namespace

}  // namespace chidon
