// The chidon executable: the application with SDL's window as the window of window runs, and question
// sets opened by the sets library.

#include <string>
#include <vector>

#include "app/run.h"
#include "platform/sdl/sdl_backend.h"
#include "sets/set_for_run.h"

int main(int argc, char** argv) {
  return chidon::app::runChidon(std::vector<std::string>(argv + 1, argv + argc), &chidon::platform::sdl::open,
                                &chidon::sets::openSetForRun);
}
