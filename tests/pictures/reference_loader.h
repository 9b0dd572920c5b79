#pragma once
// The picture loader's rules written as plainly as they go: every byte read one at a time, every pixel
// made and placed one at a time with all its tests. Slow on purpose, and so it is what the game's fast
// loader is checked against on pictures of every shape, hostile ones included. Its cost follows the
// pixels the codes stand for, so the pictures given to it hold little data.

#include <optional>
#include <string>

#include "picture_fixture.h"

namespace chidon::fixtures {

struct ReferenceResult {
  Screen64k screen{};                  // the pixels drawn over the background
  std::optional<std::string> problem;  // the report's problem (without the file name), if any
};

ReferenceResult referenceLoad(const Bytes& file, const Screen64k& background);

}  // namespace chidon::fixtures
