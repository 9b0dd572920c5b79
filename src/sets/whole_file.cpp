#include "sets/whole_file.h"

#include "runtime/files.h"

namespace chidon::sets {

runtime::Result<std::string> readWholeFile(const std::filesystem::path& path) {
  // Through the game's own reader, with its bounds: a regular file of a bounded size.
  const runtime::Result<std::vector<std::uint8_t>> bytes = runtime::readWholeFile(path.string());
  if (!bytes) return runtime::fail(path.string() + ": cannot be read");
  return std::string(bytes->begin(), bytes->end());
}

}  // namespace chidon::sets
