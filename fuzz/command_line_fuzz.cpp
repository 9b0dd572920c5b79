// The command line on any arguments (the input split at NUL bytes): options, or one line beginning
// "chidon: ", never both. Options that parse keep to their kind of run: a window run has none of the
// headless outputs, a headless run none of the window's settings.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/data_directory.h"
#include "app/options.h"
#include "fuzz_support.h"

namespace chidon {
namespace {

int fuzzOne(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args(1);
  for (const char c : fuzz::asText(data, size)) {
    if (c == '\0') {
      args.emplace_back();
    } else {
      args.back() += c;
    }
  }
  if (size == 0) args.clear();
  const runtime::Result<app::Options> options = app::parseOptions(args);
  fuzz::require(options.ok() == options.error().empty(), "a parse gives either options or an error");
  if (!options) {
    fuzz::requireOneLine(options.error(), "command line error");
    fuzz::require(options.error().starts_with("chidon: "), "the error begins with the program's name");
    return 0;
  }
  if (options->command != app::Options::Command::Play) return 0;
  if (!options->headless) {
    fuzz::require(!options->keys && !options->tonesFile && !options->wavFile && !options->videoFile,
                  "a window run takes no headless option");
  } else {
    fuzz::require(options->window == platform::WindowOptions{} && !options->replayFile,
                  "a headless run takes no window option");
  }
  if (options->dataDirectory) {
    // The directory given, and the report of one without data: each is one line the caller prints.
    const std::vector<std::string> none;
    const runtime::Result<std::string> directory =
        app::resolveDataDirectory(options->dataDirectory, {}, none);
    fuzz::require(directory.ok() == directory.error().empty(), "a directory or an error");
    if (!directory)
      fuzz::requireOneLine(directory.error(), "data directory error", options->dataDirectory->size());
    const std::optional<std::string> missing = app::missingDataReport(options->dataDirectory, {}, none);
    if (missing) fuzz::requireOneLine(*missing, "missing data report", options->dataDirectory->size());
  }
  return 0;
}

}  // namespace
}  // namespace chidon

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return chidon::fuzzOne(data, size);
}
