// Palette files on any bytes: the values go to the colour table, or the run ends with a one-line report
// naming the file, and only for a file without a single value. Every component stays within 0..63.

#include <cstddef>
#include <cstdint>

#include "files/palette_file.h"
#include "fuzz_support.h"
#include "runtime/fields.h"
#include "runtime/machine.h"

namespace chidon {
namespace {

int fuzzOne(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz::scratch().write("fuzz.pal", {data, size});
  runtime::resetMachine();
  bool reported = false;
  try {
    loadPalette(path);
  } catch (const runtime::ProgramEnd& end) {
    fuzz::requireFileReport(end, path);
    reported = true;
  }
  fuzz::require(reported == runtime::splitFields(fuzz::asText(data, size)).empty(),
                "a palette file is refused exactly when it holds no value");
  for (const auto& entry : runtime::machine().video.dac.entries) {
    for (const std::uint8_t component : entry) fuzz::require(component <= 63, "a colour component above 63");
  }
  return 0;
}

}  // namespace
}  // namespace chidon

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return chidon::fuzzOne(data, size);
}
