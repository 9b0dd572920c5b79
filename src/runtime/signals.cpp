#include "runtime/signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <csignal>

#include "runtime/program.h"

namespace chidon::runtime {
namespace {

constexpr std::array<int, 3> kCaught{SIGINT, SIGTERM, SIGHUP};

// What the handler may touch: a flag and a descriptor, both set before it is installed.
volatile std::sig_atomic_t caught = 0;
volatile std::sig_atomic_t wakeWriter = -1;
int wakeReader = -1;

extern "C" void noteSignal(int signal) {
  caught = signal;
  const int writer = wakeWriter;
  if (writer >= 0) {
    // Async-signal-safe; a full pipe is awake already. errno belongs to whatever the signal interrupted.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t ignored = ::write(writer, &byte, 1);
    errno = saved;
  }
}

std::array<struct sigaction, kCaught.size()> previous{};

void closeIfOpen(int& descriptor) {
  if (descriptor >= 0) ::close(descriptor);
  descriptor = -1;
}

}  // namespace

SignalCatcher::SignalCatcher() {
  caught = 0;
  int ends[2] = {-1, -1};
  if (::pipe(ends) == 0) {
    for (const int end : ends) {
      ::fcntl(end, F_SETFL, ::fcntl(end, F_GETFL) | O_NONBLOCK);
      ::fcntl(end, F_SETFD, FD_CLOEXEC);
    }
    wakeReader = ends[0];
    wakeWriter = ends[1];
  }
  struct sigaction action {};
  action.sa_handler = &noteSignal;
  sigemptyset(&action.sa_mask);
  // Not SA_RESTART: a blocking call the signal interrupts returns, and its caller sees the signal.
  action.sa_flags = 0;
  for (std::size_t i = 0; i < kCaught.size(); ++i) ::sigaction(kCaught[i], &action, &previous[i]);
}

SignalCatcher::~SignalCatcher() {
  for (std::size_t i = 0; i < kCaught.size(); ++i) ::sigaction(kCaught[i], &previous[i], nullptr);
  int writer = wakeWriter;
  wakeWriter = -1;
  closeIfOpen(writer);
  closeIfOpen(wakeReader);
}

int caughtSignal() {
  return caught;
}

int signalWakeDescriptor() {
  return wakeReader;
}

void endIfSignalled() {
  const int signal = caught;
  if (signal != 0) throw ProgramEnd{Ending::Signal, {}, signal};
}

int exitCodeOfSignal(int signal) {
  constexpr int kSignalExitBase = 128;
  return kSignalExitBase + signal;
}

}  // namespace chidon::runtime
