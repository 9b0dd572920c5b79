// Start-up as a whole process: the program from exec to its first wait for a key, headless with an empty
// key script (it ends there, with exit code 3), against /bin/true, the least a program costs. The two run
// in turn, pair after pair, so that a drift in the machine's speed touches both alike; the figure is the
// median of the pairs' ratios. Usage: chidon_startup_bench [PAIRS] [PROGRAM DATA_DIR]

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace chidon {

namespace {

constexpr int kWarmUpPairs = 5;
constexpr double kGoalRatio = 2.5;

struct Timed {
  double seconds = 0;
  int exitCode = -1;
};

// One run of args, its output thrown away: the wall time from before the spawn to after the reaping.
Timed timeRun(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  Timed timed;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    timed.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  timed.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  posix_spawn_file_actions_destroy(&actions);
  return timed;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0.0 : values[values.size() / 2];
}

int run(int argc, char** argv) {
  const int pairs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  const std::string program = argc > 3 ? argv[2] : CHIDON_EXECUTABLE;
  const std::string data = argc > 3 ? argv[3] : CHIDON_DATA_DIR;
  char scriptName[] = "/tmp/chidon-startup-XXXXXX";
  const int script = mkstemp(scriptName);  // empty: the game waits for its first key and the script ends
  if (script < 0) {
    std::fprintf(stderr, "chidon_startup_bench: no temporary key script\n");
    return 1;
  }
  close(script);
  const std::vector<std::string> ours{program, "--headless", "--keys", scriptName, "--data", data};
  const std::vector<std::string> peer{"/bin/true"};

  std::vector<double> oursSeconds;
  std::vector<double> peerSeconds;
  std::vector<double> ratios;
  bool asScripted = true;
  for (int i = 0; i < kWarmUpPairs + pairs; ++i) {
    const Timed a = timeRun(ours);
    const Timed b = timeRun(peer);
    asScripted = asScripted && a.exitCode == 3;
    if (i < kWarmUpPairs) continue;
    oursSeconds.push_back(a.seconds);
    peerSeconds.push_back(b.seconds);
    ratios.push_back(a.seconds / b.seconds);
  }
  unlink(scriptName);
  if (!asScripted) {
    std::printf("start-up to the first key wait: not measured, %s did not end at the first key wait\n",
                program.c_str());
    return 1;
  }
  const double ratio = median(ratios);
  std::printf(
      "start-up to the first key wait (headless, %d pairs): %.2f ms, /bin/true %.2f ms: %.2fx, "
      "goal at most %.1fx\n",
      pairs, median(oursSeconds) * 1e3, median(peerSeconds) * 1e3, ratio, kGoalRatio);
  return 0;
}

}  // namespace

}  // namespace chidon

int main(int argc, char** argv) {
  return chidon::run(argc, argv);
}
