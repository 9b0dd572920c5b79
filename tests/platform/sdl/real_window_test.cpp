// The real program in a real window: its own Xvfb, real key presses through xdotool, the screenshot key,
// and the window closed as a window manager closes it. Every step has a timeout, so a fault fails the test
// instead of hanging it.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "fixtures/data_set.h"
#include "fixtures/headless_run.h"
#include "fixtures/png_file.h"
#include "platform/headless/key_script.h"
#include "platform/sdl/close_window.h"
#include "runtime/font.h"
#include "runtime/render.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kStepSeconds = 20.0;     // no step of the test waits longer than this
constexpr int kPngPaletteColourType = 3;  // PNG_COLOR_TYPE_PALETTE

std::optional<std::string> findProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path != nullptr ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    const fs::path candidate = fs::path(dir.empty() ? "." : dir) / name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return std::nullopt;
}

std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Launch {
  std::vector<std::string> argv;
  std::vector<std::string> environment;  // NAME=value added to (or replacing in) the test's own
  fs::path directory = ".";
  fs::path output;  // standard output and error go here
  int keepFd = -1;  // one descriptor the program inherits
};

// A started program; killed and reaped when the test lets go of it while it still runs.
class Child {
 public:
  explicit Child(const Launch& launch) {
    std::vector<std::string> environment = launch.environment;
    for (char** e = environ; *e != nullptr; ++e) {
      const std::string entry(*e);
      const std::string name = entry.substr(0, entry.find('='));
      bool replaced = false;
      for (const std::string& own : launch.environment) replaced = replaced || own.rfind(name + "=", 0) == 0;
      if (!replaced) environment.push_back(entry);
    }
    std::vector<char*> argv;
    for (const std::string& a : launch.argv) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    const std::string directory = launch.directory.string();
    const std::string output = launch.output.string();

    pid_ = fork();
    if (pid_ == 0) {
      // Only async-signal-safe calls between fork and exec.
      const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644);
      if (out < 0 || dup2(out, 1) < 0 || dup2(out, 2) < 0 || chdir(directory.c_str()) != 0) _exit(126);
      if (launch.keepFd >= 0) fcntl(launch.keepFd, F_SETFD, 0);
      const int devNull = ::open("/dev/null", O_RDONLY);
      if (devNull >= 0) dup2(devNull, 0);
      execve(argv[0], argv.data(), envp.data());
      _exit(127);
    }
  }
  ~Child() { stop(); }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool started() const { return pid_ > 0; }

  // The exit code (128 + signal when killed), or nothing while it still runs after the given time.
  std::optional<int> waitFor(double seconds) {
    if (exitCode_) return exitCode_;
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    while (pid_ > 0) {
      int status = 0;
      const pid_t done = waitpid(pid_, &status, WNOHANG);
      if (done == pid_) {
        pid_ = -1;
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        break;
      }
      if (Clock::now() >= deadline) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return exitCode_;
  }

  void stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    if (!waitFor(2.0)) {
      kill(pid_, SIGKILL);
      waitFor(kStepSeconds);
    }
  }

 private:
  pid_t pid_ = -1;
  std::optional<int> exitCode_;
};

struct ToolResult {
  std::optional<int> exitCode;  // nothing: it timed out and was killed
  std::string output;
};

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
    const std::optional<std::string> xvfb = findProgram("Xvfb");
    if (!xvfb) {
      ADD_FAILURE() << "Xvfb is not installed (Debian package xvfb); the real-window test needs it";
      return {};
    }
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return {};
    xvfb_ = std::make_unique<Child>(Launch{{*xvfb, "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                            "1024x768x24", "-nolisten", "tcp", "-ac"},
                                           {},
                                           root_,
                                           root_ / "xvfb.log",
                                           fds[1]});
    close(fds[1]);
    std::string number;
    const auto deadline = Clock::now() + std::chrono::duration<double>(kStepSeconds);
    while (number.find('\n') == std::string::npos && Clock::now() < deadline) {
      pollfd p{fds[0], POLLIN, 0};
      if (poll(&p, 1, 100) <= 0) continue;
      char buffer[32];
      const ssize_t got = read(fds[0], buffer, sizeof buffer);
      if (got <= 0) break;
      number.append(buffer, static_cast<std::size_t>(got));
    }
    close(fds[0]);
    if (number.find('\n') == std::string::npos) {
      ADD_FAILURE() << "Xvfb did not report its display: " << readText(root_ / "xvfb.log");
      return {};
    }
    return ":" + number.substr(0, number.find('\n'));
  }

  ToolResult xdotool(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv{xdotool_};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const fs::path output = root_ / "xdotool.out";
    Child tool(Launch{argv, {"DISPLAY=" + display_}, root_, output});
    ToolResult result{tool.waitFor(kStepSeconds), {}};
    tool.stop();
    result.output = readText(output);
    return result;
  }

  void runXdotool(const std::vector<std::string>& arguments) {
    const ToolResult result = xdotool(arguments);
    ASSERT_EQ(result.exitCode, 0) << "xdotool " << arguments.front() << ": " << result.output;
  }

  // Xvfb, a data set, the program in its window with the keyboard's focus, started with arguments after
  // its data and window size. Returns the window, 0 on failure.
  unsigned long startGame(const fixtures::DataSetOptions& data,
                          const std::vector<std::string>& arguments = {"--seed", "7"}) {
    const std::optional<std::string> tool = findProgram("xdotool");
    if (!tool) {
      ADD_FAILURE() << "xdotool is not installed (Debian package xdotool); the real-window test needs it";
      return 0;
    }
    xdotool_ = *tool;
    display_ = startXvfb();
    if (display_.empty()) return 0;
    fixtures::writeDataSet((root_ / "data").string(), data);
    return launch(arguments);
  }

  // The program once more on the display startGame began, with the keyboard's focus; its log in a file
  // of its own. Returns the window, 0 on failure.
  unsigned long launch(const std::vector<std::string>& arguments) {
    log_ = root_ / ("chidon-" + std::to_string(++launches_) + ".log");
    std::vector<std::string> argv{CHIDON_EXECUTABLE, "--data", (root_ / "data").string(), "--scale", "2"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    chidon_ = std::make_unique<Child>(Launch{
        argv,
        // Xvfb has no GPU: SDL's own software renderer rather than a software GL, whose libraries
        // are unloaded at exit with allocations the leak checker can no longer attribute.
        {"DISPLAY=" + display_, "SDL_AUDIODRIVER=dummy", "WAYLAND_DISPLAY=", "SDL_RENDER_DRIVER=software",
         "SDL_FRAMEBUFFER_ACCELERATION=0",
         // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one string, the source directory inside it
         "LSAN_OPTIONS=suppressions=" CHIDON_SOURCE_DIR "/tests/platform/sdl/lsan.supp:print_suppressions=0"},
        root_ / "run",
        log_});
    if (!chidon_->started()) {
      ADD_FAILURE() << CHIDON_EXECUTABLE << " did not start";
      return 0;
    }
    const ToolResult found = xdotool({"search", "--sync", "--onlyvisible", "--name", "^chidon$"});
    if (found.exitCode != 0) {
      ADD_FAILURE() << "no window appeared: " << readText(log_);
      return 0;
    }
    const unsigned long window = std::stoul(found.output);
    const ToolResult focused = xdotool({"windowfocus", "--sync", std::to_string(window)});
    if (focused.exitCode != 0) ADD_FAILURE() << "the window did not take the focus: " << focused.output;
    return window;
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

TEST_F(WindowTest, NamesTypedInTheWindowShowInTheScreenshotAndClosingEndsWithCodeZero) {
  const unsigned long window = startGame({});
  ASSERT_NE(window, 0u);
  const fixtures::Picture logo = fixtures::dataSetPicture("vemko");
  // Not F at the greeting (no instructions), the first name and Enter, then the second name's letters.
  runXdotool({"key", "--delay", "40", "n"});
  runXdotool({"type", "--delay", "40", "abc"});
  runXdotool({"key", "--delay", "40", "Return"});
  runXdotool({"type", "--delay", "40", "tkv"});

  // The keys reach the game in their own time: shoot until the shot shows all of them.
  std::string differences = "no screenshot was saved";
  std::vector<std::string> shots;
  const auto deadline = Clock::now() + std::chrono::duration<double>(kStepSeconds);
  while (!differences.empty() && Clock::now() < deadline) {
    if (!shots.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const std::string shot = shoot();
    if (shot.empty()) break;
    shots.push_back(shot);
    std::string error;
    const std::optional<fixtures::PngFile> png = fixtures::readPng(shot, error);
    ASSERT_TRUE(png) << error;
    ASSERT_EQ(png->width, 1600);
    ASSERT_EQ(png->height, 1200);
    ASSERT_EQ(png->colourType, kPngPaletteColourType);
    ASSERT_EQ(png->bitDepth, 8);
    ASSERT_GE(png->palette.size(), logo.colours.size());
    // The DAC holds the logo's colour table, divided by 4 on its way in and scaled back to 8 bits.
    for (std::size_t i = 0; i < logo.colours.size(); ++i) {
      for (std::size_t c = 0; c < 3; ++c) {
        ASSERT_EQ(png->palette[i][c], runtime::dacTo8Bit(static_cast<std::uint8_t>(logo.colours[i][c] / 4)))
            << "palette entry " << i;
      }
    }
    differences = nameEntryDifferences(*png, logo);
  }
  EXPECT_EQ(differences, "") << "the last screenshot, " << (shots.empty() ? "none" : shots.back());

  // One more shot never overwrites: the names count up in the directory the program started from.
  shots.push_back(shoot());
  for (std::size_t i = 0; i < shots.size(); ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "chidon-%03zu.png", i + 1);
    EXPECT_EQ(fs::path(shots[i]), root_ / "run" / name);
    EXPECT_TRUE(fs::is_regular_file(shots[i]));
  }

  const runtime::Result<void> closed = window_tests::askWindowToClose(display_, window);
  ASSERT_TRUE(closed) << closed.error();
  const std::optional<int> exitCode = chidon_->waitFor(kStepSeconds);
  ASSERT_TRUE(exitCode) << "the program did not end when its window was closed";
  EXPECT_EQ(*exitCode, 0) << readText(log_);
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
  std::string error;
  std::optional<fixtures::JsonObject> state = fixtures::parseFlatJson(readText(path), error);
  if (!state) return path.string() + ": " + error;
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
  // The greeting (no instructions), both names, a blessings question answered right, a map question, a
  // Bible question answered wrong, Esc at the fourth stake and a key on the farewell screen. Every key
  // comes well clear of the game's own times (a question's ten seconds, the pause after an answer).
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
      {4.5, {"type", "--delay", "60", "20"}},  // 20 on the map, answered 2
      {0, {"key", "Return"}},
      {0.5, {"key", "4"}},
      {1.5, {"key", "2"}},
      {4.5, {"type", "--delay", "60", "15"}},  // 15 on the Bible, answered 4
      {0, {"key", "Return"}},
      {0.5, {"key", "3"}},
      {1.5, {"key", "4"}},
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

  const auto script = platform::headless::parseKeyScript(readText(recording), recording);
  ASSERT_EQ(script.error(), "");
  ASSERT_TRUE(script->seed) << readText(recording);
  EXPECT_TRUE(*script->seed >= 0 && *script->seed < 86400)
      << "the clock's seconds of the day: " << *script->seed;
  EXPECT_EQ(script->events.size(), 26U) << "every key the game took, and none of the window's own (F10, F12)";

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

}  // namespace
