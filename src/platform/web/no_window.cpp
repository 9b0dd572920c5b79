// The window of the WebAssembly builds of the command-line program: there is none. Under node the
// program plays headless; in a browser the page has a backend of its own.

#include "platform/sdl/sdl_backend.h"

namespace platform::sdl {

std::unique_ptr<runtime::Backend> open(const Options&, std::string& whyNot) {
  whyNot = "chidon: this build has no window; use --headless to play scripted games";
  return nullptr;
}

void showUntilDismissed(runtime::Backend&) {}

}  // namespace platform::sdl
