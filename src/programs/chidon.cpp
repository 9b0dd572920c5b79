// The chidon executable: the application with SDL's window as the window of window runs.

#include <string>
#include <vector>

#include "app/run.h"
#include "platform/sdl/sdl_backend.h"

int main(int argc, char** argv) {
  return chidon::app::runChidon(std::vector<std::string>(argv + 1, argv + argc),
                                &chidon::platform::sdl::open);
}
