#pragma once
// The whole program behind main(): command line, data directory, backend, the game, the exit code.
// Tests call it in-process to play whole games.

#include <string>
#include <vector>

#include "platform/common/window.h"

namespace chidon::app {

// args: the command line without the program name; openWindow: the window of window runs (each
// executable passes the window backend it was linked with). Returns the exit code.
int runChidon(const std::vector<std::string>& args, const platform::WindowOpener& openWindow);

}  // namespace chidon::app
