// The command-line program built to WebAssembly for node: the same application, with no window to open,
// so it plays headless only. It shows that the game plays the same there as in the native build.

#include <string>
#include <vector>

#include "app/run.h"

int main(int argc, char** argv) {
  const platform::WindowOpener noWindow = [](const platform::WindowOptions&) {
    return runtime::Result<std::unique_ptr<runtime::Backend>>(
        runtime::fail("chidon: this build has no window; use --headless to play scripted games"));
  };
  return runChidon(std::vector<std::string>(argv + 1, argv + argc), noWindow);
}
