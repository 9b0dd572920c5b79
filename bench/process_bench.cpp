// Whole headless games as the program runs them, one process each: how much faster than real time a
// reading player's game plays (virtual seconds per wall second, start-up and all), and how the peak
// memory of a long game compares with a short one's.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fixtures/data_set.h"
#include "fixtures/headless_run.h"

extern char** environ;

namespace chidon {

namespace {

struct ProcessRun {
  int exitCode = -1;
  double wallSeconds = 0;
  double virtualSeconds = 0;  // the state's time
  long peakKilobytes = 0;
};

// Plays script on dataDir in a process of its own, started through chidon_peak_memory.
ProcessRun playInProcess(const std::string& dataDir, const std::string& script) {
  const fixtures::TempDir dir("bench-process");
  std::ofstream(dir.file("keys.txt")) << script;
  std::vector<std::string> args{CHIDON_PEAK_MEMORY, dir.file("peak.txt"),
                                CHIDON_EXECUTABLE,  "--headless",
                                "--data",           dataDir,
                                "--keys",           dir.file("keys.txt"),
                                "--seed",           "1",
                                "--state",          dir.file("state.json")};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  ProcessRun run;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  }
  run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::ifstream(dir.file("peak.txt")) >> run.peakKilobytes;

  std::ifstream json(dir.file("state.json"));
  const std::string text{std::istreambuf_iterator<char>(json), std::istreambuf_iterator<char>()};
  if (const auto state = fixtures::parseFlatJson(text); state && state->count("time") != 0) {
    run.virtualSeconds = state->at("time").number;
  }
  return run;
}

// A reading player: the stake typed 4 s after the answer, the answer given 3 s into the count; each
// topic in turn, answers in turn, then Esc at the last stake.
std::string readingPlayer(int rounds) {
  std::string script = "n abc<enter> xyz<enter>\n";
  for (int r = 0; r < rounds; ++r) {
    script += "+4 1<enter> " + std::to_string(r % 4 + 1) + " +3 " + std::to_string(r / 4 % 4 + 1) + "\n";
  }
  return script + "+4 <esc> x\n";
}

void BM_HeadlessProcess400Rounds(benchmark::State& state) {
  const std::string script = readingPlayer(400);
  double virtualSeconds = 0;
  double wallSeconds = 0;
  for (auto _ : state) {
    const ProcessRun run = playInProcess(CHIDON_DATA_DIR, script);
    if (run.exitCode != 0) {
      state.SkipWithError("the game did not reach the farewell screen");
      return;
    }
    virtualSeconds += run.virtualSeconds;
    wallSeconds += run.wallSeconds;
  }
  state.counters["virtual_per_wall"] = virtualSeconds / wallSeconds;
}
BENCHMARK(BM_HeadlessProcess400Rounds)
    ->Name("game:a reading player's 400 rounds, one process")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Rounds on the fixture data set, where the right answer is known: each player right and wrong in turn,
// a stake of 1, so nobody wins however long the game.
std::string evenGame(int rounds) {
  std::string script = "n abc<enter> xyz<enter>\n";
  for (int r = 0; r < rounds; ++r)
    script += "+4 1<enter> 1 +3 " + std::string(r / 2 % 2 == 0 ? "1" : "2") + "\n";
  return script + "+4 <esc> x\n";
}

void BM_PeakMemory200And2000Rounds(benchmark::State& state) {
  const fixtures::TempDir data("bench-data");
  fixtures::writeDataSet(data.path());
  ProcessRun shortGame, longGame;
  for (auto _ : state) {
    shortGame = playInProcess(data.path(), evenGame(200));
    longGame = playInProcess(data.path(), evenGame(2000));
  }
  if (shortGame.exitCode != 0 || longGame.exitCode != 0) {
    state.SkipWithError("a game did not reach the farewell screen");
    return;
  }
  state.counters["peak_kb_200"] = static_cast<double>(shortGame.peakKilobytes);
  state.counters["peak_kb_2000"] = static_cast<double>(longGame.peakKilobytes);
  state.counters["virtual_s_2000"] = longGame.virtualSeconds;
}
BENCHMARK(BM_PeakMemory200And2000Rounds)
    ->Name("game:peak memory of 200 and 2000 rounds")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

}  // namespace chidon
