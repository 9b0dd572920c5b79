// The window's CPU share under Xvfb (software rendering, as on a machine without a graphics card):
// while the game waits for a key, while the topic menu's sweep sounds, and during the victory's squares.
// A game is played through the real window with xdotool on the tests' data set (answer 1 is right): the
// first player stakes 149 of 150 and answers wrong, the second answers right, the first stakes his last
// point and answers wrong again, and the second wins. The program's CPU time is read from the kernel
// (every thread's schedstat, in nanoseconds) around each phase. The sound goes to SDL's dummy device,
// which takes its samples as a real one does.
// Usage: chidon_window_bench [SCALE] [PROGRAM]

#include <dirent.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "fixtures/data_set.h"
#include "platform/sdl/session/x_session.h"

namespace chidon {

namespace {

namespace fs = std::filesystem;
using fixtures::Child;
using fixtures::Launch;

constexpr double kStepSeconds = 20.0;
constexpr double kIdleGoal = 0.01;
constexpr double kActiveGoal = 0.10;

// CPU seconds the process has used, all its threads together.
double cpuSeconds(pid_t pid) {
  double total = 0;
  const fs::path tasks = fs::path("/proc") / std::to_string(pid) / "task";
  std::error_code error;
  for (const fs::directory_entry& task : fs::directory_iterator(tasks, error)) {
    std::ifstream in(task.path() / "schedstat");
    double nanoseconds = 0;
    if (in >> nanoseconds) total += nanoseconds / 1e9;
  }
  return total;
}

void sleepFor(double seconds) {
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// CPU seconds and wall seconds of a process over a stretch of time.
struct Share {
  double cpu = 0;
  double wall = 0;
  void add(pid_t pid, double seconds) {
    const double before = cpuSeconds(pid);
    const auto start = std::chrono::steady_clock::now();
    sleepFor(seconds);
    cpu += cpuSeconds(pid) - before;
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  double percent() const { return wall > 0 ? 100.0 * cpu / wall : 0.0; }
};

void printFigure(const char* what, int scale, const Share& share, double goal) {
  std::printf("window CPU %s (%dx%d on Xvfb): %.1f%% of a core, goal at most %.0f%%: %.2f of the goal\n",
              what, 320 * scale, 240 * scale, share.percent(), goal * 100, share.percent() / (goal * 100));
}

int run(int argc, char** argv) {
  const int scale = argc > 1 ? std::max(1, std::atoi(argv[1])) : 4;
  const std::string program = argc > 2 ? argv[2] : CHIDON_EXECUTABLE;
  const std::optional<std::string> xdotool = fixtures::findProgram("xdotool");
  fixtures::TempDir root("window-bench");
  fixtures::Display display = fixtures::startXvfb(root.path(), 1920, 1080, kStepSeconds);
  if (!xdotool || display.name.empty()) {
    std::printf("window CPU: not measured (%s)\n",
                !xdotool ? "xdotool is not installed (Debian package xdotool)" : display.error.c_str());
    return 1;
  }
  const std::string data = fixtures::writeDataSet(root.file("data"));
  Child chidon(Launch{{program, "--data", data, "--scale", std::to_string(scale), "--seed", "7"},
                      {"DISPLAY=" + display.name, "SDL_AUDIODRIVER=dummy", "WAYLAND_DISPLAY="},
                      root.path(),
                      root.file("chidon.log")});
  const auto run = [&](const std::vector<std::string>& arguments) {
    return fixtures::xdotool(*xdotool, display.name, arguments, root.path(), kStepSeconds);
  };
  const fixtures::ToolResult found = run({"search", "--sync", "--onlyvisible", "--name", "^chidon$"});
  if (found.exitCode != 0) {
    std::printf("window CPU: not measured (no window appeared: %s)\n",
                fixtures::readText(root.file("chidon.log")).c_str());
    return 1;
  }
  run({"windowfocus", "--sync", found.output.substr(0, found.output.find('\n'))});
  const pid_t pid = chidon.pid();
  const auto keys = [&](const std::string& text) { run({"type", "--delay", "40", text}); };
  const auto key = [&](const std::string& name) { run({"key", name}); };

  sleepFor(1.0);
  Share waiting;
  waiting.add(pid, 3.0);  // the greeting waits for its key

  key("n");
  keys("ab");
  key("Return");
  keys("cd");
  key("Return");
  sleepFor(1.5);
  Share sweep;
  Share squares;
  const char* const stakes[] = {"149", "1", "1"};
  const char* const answers[] = {"2", "1", "2"};
  for (int round = 0; round < 3; ++round) {
    keys(stakes[round]);
    key("Return");
    sleepFor(1.2);
    key("1");  // the first topic: the sweep sounds, a third of a second
    sweep.add(pid, 0.33);
    sleepFor(1.2);
    key(answers[round]);
    if (round < 2) sleepFor(4.0);  // the scores and the next player's turn
  }
  sleepFor(0.5);
  squares.add(pid, 4.0);  // the squares take five and a half seconds
  sleepFor(2.0);
  key("x");  // the farewell
  sleepFor(0.5);
  key("y");
  const std::optional<int> exitCode = chidon.waitFor(kStepSeconds);
  if (exitCode != 0) {
    std::printf("window CPU: not measured (the game did not go as scripted: %s)\n",
                fixtures::readText(root.file("chidon.log")).c_str());
    return 1;
  }
  printFigure("waiting for a key", scale, waiting, kIdleGoal);
  printFigure("during the menu sweep", scale, sweep, kActiveGoal);
  printFigure("during the victory animation", scale, squares, kActiveGoal);
  return 0;
}

}  // namespace

}  // namespace chidon

int main(int argc, char** argv) {
  return chidon::run(argc, argv);
}
