#pragma once
// The whole program behind main(): command line, data directory, backend, the game, the exit code.
// Tests call it in-process to play whole games.

#include <string>
#include <vector>

#include <functional>

#include "platform/common/window.h"
#include "runtime/result.h"
#include "sets/set_for_run.h"

namespace chidon::app {

// How a program opens a question set for a run (sets::openSetForRun natively); a program without one
// refuses sets.
using SetOpener = std::function<runtime::Result<sets::SetForRun>(const std::string& path)>;

// args: the command line without the program name; openWindow: the window of window runs (each
// executable passes the window backend it was linked with); openSet: how question sets are opened.
// Returns the exit code.
int runChidon(const std::vector<std::string>& args, const platform::WindowOpener& openWindow,
              const SetOpener& openSet = {});

}  // namespace chidon::app
