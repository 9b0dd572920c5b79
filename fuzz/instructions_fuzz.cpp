// The instructions file on any bytes: the viewer shows it and waits for its key, or ends with a one-line
// report naming the file (only for a file without a field). The cursor stays on the screen and the
// colours stay those of text.

#include <cstddef>
#include <cstdint>

#include "files/data_files.h"
#include "fuzz_support.h"
#include "game/instructions.h"
#include "platform/headless/headless_backend.h"
#include "runtime/fields.h"
#include "runtime/machine.h"

namespace chidon {
namespace {

int fuzzOne(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz::scratch().write(kInstructionsFile, {data, size});
  runtime::resetMachine();
  runtime::machine().dataDirectory = fuzz::scratch().path().string();
  platform::headless::HeadlessBackend backend({{script::ScriptEvent::Kind::Key, 0, 'x', {}}});
  runtime::attachBackend(backend);
  bool reported = false;
  try {
    showInstructions();
  } catch (const runtime::ProgramEnd& end) {
    fuzz::requireFileReport(end, path);
    reported = true;
  }
  runtime::detachBackend();
  fuzz::require(reported == runtime::splitFields(fuzz::asText(data, size)).empty(),
                "the instructions are refused exactly when they hold no field");
  const runtime::VideoState& video = runtime::machine().video;
  fuzz::require(video.mode == runtime::VideoMode::Text, "the viewer stays in text mode");
  fuzz::require(video.cursorRow >= 1 && video.cursorRow <= runtime::kTextRows, "the cursor's row");
  fuzz::require(video.cursorColumn >= 1 && video.cursorColumn <= runtime::kTextColumns + 1,
                "the cursor's column");
  if (!reported) {
    fuzz::require(video.colour >= 1 && video.colour <= 14, "fields are shown in the colours 1 to 14");
    fuzz::require(runtime::machine().keys.empty(), "the viewer takes its key");
  }
  for (const runtime::TextCell& cell : video.text) fuzz::require(cell.colour <= 15, "a text colour above 15");
  return 0;
}

}  // namespace
}  // namespace chidon

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return chidon::fuzzOne(data, size);
}
