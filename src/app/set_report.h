#pragma once
// A question set's problems in the window, in Hebrew, before any game: on the text screen, a screen at a
// time, each problem from the start of a row and set against the right edge as Hebrew reads, until a key.

#include "sets/set_for_run.h"

namespace chidon::app {

// Shows the report on the attached backend, waiting for a key after each screen.
void showSetReport(const sets::SetReport& report);

}  // namespace chidon::app
