#pragma once
// Programs started as a user's session would start them: the program itself, a display of its own
// (Xvfb, which runs no window manager) and xdotool's key presses. Every wait has a bound, so a fault
// ends in a failure instead of a hang.

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace chidon::fixtures {

// The program of that name on PATH.
std::optional<std::string> findProgram(const std::string& name);

// The whole file as text; empty when it cannot be read.
std::string readText(const std::filesystem::path& path);

struct Launch {
  std::vector<std::string> argv;
  std::vector<std::string> environment;  // NAME=value added to (or replacing in) the caller's own
  std::filesystem::path directory = ".";
  std::filesystem::path output;  // standard output and error go here
  int keepFd = -1;               // one descriptor the program inherits
};

// A started program; stopped (SIGTERM, then SIGKILL) and reaped when let go of while it still runs.
class Child {
 public:
  explicit Child(const Launch& launch);
  ~Child() { stop(); }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }

  // The exit code (128 + signal when killed), or nothing while it still runs after the given time.
  std::optional<int> waitFor(double seconds);
  void stop();

 private:
  pid_t pid_ = -1;
  std::optional<int> exitCode_;
};

// Xvfb on a display it chooses itself, screenWidth x screenHeight at 24 bits, started in directory.
struct Display {
  std::unique_ptr<Child> server;
  std::string name;   // ":N"; empty when it did not start
  std::string error;  // why not
};
Display startXvfb(const std::filesystem::path& directory, int screenWidth, int screenHeight,
                  double timeoutSeconds);

struct ToolResult {
  std::optional<int> exitCode;  // nothing: it timed out and was killed
  std::string output;
};

// Runs xdotool with arguments on the display; its output (standard output and error) in directory.
ToolResult xdotool(const std::string& program, const std::string& display,
                   const std::vector<std::string>& arguments, const std::filesystem::path& directory,
                   double timeoutSeconds);

}  // namespace chidon::fixtures
