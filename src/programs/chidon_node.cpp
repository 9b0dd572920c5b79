// The command-line program built to WebAssembly for node: the same application, with no window to open,
// so it plays headless only. It shows that the game plays the same there as in the native build.

#include <string>
#include <vector>

#include "app/run.h"
#include "runtime/program.h"

int main(int argc, char** argv) {
  const chidon::platform::WindowOpener noWindow = [](const chidon::platform::WindowOptions&) {
    return chidon::runtime::Result<std::unique_ptr<chidon::runtime::Backend>>(chidon::runtime::fail(
        chidon::runtime::withProgramName("this build has no window; use --headless to play scripted games")));
  };
  return chidon::app::runChidon(std::vector<std::string>(argv + 1, argv + argc), noWindow);
}
