/*
 * Runs outside programs for the tests: a virtual X server and the xdotool calls made against it.
 * Each program is started by a Child, which forks, sends the output to a file and is then polled
 * for its exit code. startXvfb learns the display's name through a pipe that the server inherits,
 * and that name is what xdotool later needs as DISPLAY. Failures come back as values: an error
 * text, or an exit code that is left empty.
 */
#include "platform/sdl/session/x_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <thread>

extern char** environ;

namespace chidon::fixtures {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kStopSeconds = 2.0;  // how long a stopped program has to end by itself

}  // namespace

// Takes the first match in PATH order; an unset PATH gives no directories and so nullopt.
std::optional<std::string> findProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path != nullptr ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    // An empty PATH entry means the current directory.
    const fs::path candidate = fs::path(dir.empty() ? "." : dir) / name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return std::nullopt;
}

// A file that cannot be opened reads as an empty string.
std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Child::Child(const Launch& launch) {
  std::vector<std::string> environment = launch.environment;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry(*e);
    const std::string name = entry.substr(0, entry.find('='));
    bool replaced = false;
    // The launch's own entries win over inherited ones. Comparing with the equals sign included
    // keeps DISPLAY from matching a longer name such as DISPLAYS.
    for (const std::string& own : launch.environment) replaced = replaced || own.rfind(name + "=", 0) == 0;
    if (!replaced) environment.push_back(entry);
  }
  std::vector<char*> argv;
  for (const std::string& a : launch.argv) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  // These pointers refer into environment, so it must not grow or go away before execve.
  for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  const std::string directory = launch.directory.string();
  const std::string output = launch.output.string();

  pid_ = fork();
  if (pid_ == 0) {
    // Only async-signal-safe calls between fork and exec.
    const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644);
    // The output is opened before chdir, so a relative path is resolved from the parent's
    // directory. Exit code 126 marks a failed setup, 127 a failed execve.
    if (out < 0 || dup2(out, 1) < 0 || dup2(out, 2) < 0 || chdir(directory.c_str()) != 0) _exit(126);
    // Clears close-on-exec in the child alone, so this one descriptor survives execve.
    if (launch.keepFd >= 0) fcntl(launch.keepFd, F_SETFD, 0);
    const int devNull = ::open("/dev/null", O_RDONLY);
    if (devNull >= 0) dup2(devNull, 0);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
}

std::optional<int> Child::waitFor(double seconds) {
  if (exitCode_) return exitCode_;
  const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
  while (pid_ > 0) {
    int status = 0;
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      // Once reaped, the pid may be reused by the system; -1 keeps stop from signalling a
      // stranger.
      pid_ = -1;
      // Death by signal follows the shell's convention: SIGKILL, 9, gives 137.
      exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      break;
    }
    if (Clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return exitCode_;
}

void Child::stop() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  if (!waitFor(kStopSeconds)) {
    kill(pid_, SIGKILL);
    // The wait is still needed after SIGKILL, to reap the process.
    waitFor(kStopSeconds * 10);
  }
}

Display startXvfb(const fs::path& directory, int screenWidth, int screenHeight, double timeoutSeconds) {
  Display display;
  const std::optional<std::string> xvfb = findProgram("Xvfb");
  if (!xvfb) {
    display.error = "Xvfb is not installed (Debian package xvfb)";
    return display;
  }
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    display.error = "no pipe for Xvfb to report its display on";
    return display;
  }
  const std::string screen = std::to_string(screenWidth) + "x" + std::to_string(screenHeight) + "x24";
  display.server = std::make_unique<Child>(
      Launch{{*xvfb, "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten", "tcp", "-ac"},
             {},
             directory,
             directory / "xvfb.log",
             fds[1]});
  // With the parent's write end closed, a server that dies causes end of file, and the loop ends
  // before the timeout.
  close(fds[1]);
  std::string number;
  const auto deadline = Clock::now() + std::chrono::duration<double>(timeoutSeconds);
  // The number may arrive in pieces; only the newline shows that it is whole.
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
    display.error = "Xvfb did not report its display: " + readText(directory / "xvfb.log");
    return display;
  }
  display.name = ":" + number.substr(0, number.find('\n'));
  return display;
}

ToolResult xdotool(const std::string& program, const std::string& display,
                   const std::vector<std::string>& arguments, const fs::path& directory,
                   double timeoutSeconds) {
  std::vector<std::string> argv{program};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  const fs::path output = directory / "xdotool.out";
  Child tool(Launch{argv, {"DISPLAY=" + display}, directory, output});
  ToolResult result{tool.waitFor(timeoutSeconds), {}};
  // Ends a tool that timed out before its output is read; the result's exit code, taken earlier,
  // stays empty.
  tool.stop();
  result.output = readText(output);
  return result;
}

}  // namespace chidon::fixtures
