// Instructions of each decoder on each picture, as callgrind counts them: instructions do not change
// with the machine's load, as times do. Run under
//   valgrind --tool=callgrind --collect-atstart=no chidon_picture_instructions
// Each decode (after one not counted) is a dump of its own, named "DECODER:FILE" (bench/run reads them).
#include <valgrind/callgrind.h>

#include <functional>
#include <string>

#include "picture_inputs.h"
#include "runtime/machine.h"
#include "runtime/screen.h"

namespace chidon {

namespace {

void count(const std::string& label, const std::function<void()>& decode) {
  CALLGRIND_ZERO_STATS;
  CALLGRIND_TOGGLE_COLLECT;
  decode();
  CALLGRIND_TOGGLE_COLLECT;
  CALLGRIND_DUMP_STATS_AT(label.c_str());
}

int run() {
  const fixtures::TempDir directory("bench-instructions");
  runtime::resetMachine();
  Screen::setGraphicsMode();
  bench::PeerScreen peer;
  for (const bench::PictureInput& input : bench::makePictureInputs(directory, false)) {
    count("ours:" + input.name, [&] { bench::drawWithOurs(input.path); });
    count("giflib:" + input.name, [&] { bench::drawWithGiflib(input.path, peer); });
    if (input.fitsScreen) count("stb_image:" + input.name, [&] { bench::drawWithStb(input.path, peer); });
  }
  return 0;
}

}  // namespace

}  // namespace chidon

int main() {
  return chidon::run();
}
