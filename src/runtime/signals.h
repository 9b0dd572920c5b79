#pragma once
// SIGINT, SIGTERM and SIGHUP end a run as the game's own endings do, instead of ending the process where
// it stands: the handler only notes the signal (and wakes a wait that sleeps in poll, through a pipe of
// its own); the backends notice it while the game waits and end the run with Ending::Signal, which
// unwinds to main like any other ending, so every output asked for is written whole. The shell's exit
// code for a signal, 128 + its number, tells a script that the run did not end by itself.

namespace chidon::runtime {

// While one lives, the three signals are caught; the handlers before it come back when it goes. One at a
// time: what it catches is noted for the process.
class SignalCatcher {
 public:
  SignalCatcher();
  ~SignalCatcher();
  SignalCatcher(const SignalCatcher&) = delete;
  SignalCatcher& operator=(const SignalCatcher&) = delete;
};

// The signal caught since the catcher was made, 0 when none.
int caughtSignal();

// Readable once a signal is caught: for a wait that sleeps in poll or select to wake at it. -1 while no
// catcher lives. Whoever waits on it drains nothing: caughtSignal() stays set.
int signalWakeDescriptor();

// Ends the run (a ProgramEnd with Ending::Signal) when a signal was caught.
void endIfSignalled();

// 128 + the signal's number: the exit code of a run a signal ended.
int exitCodeOfSignal(int signal);

}  // namespace chidon::runtime
