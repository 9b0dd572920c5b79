// The colour table's ports and direct writes to graphics memory.

#include "runtime/dac.h"

#include "runtime/machine.h"
#include "runtime/screen.h"

namespace chidon {

namespace Dac {
namespace {

runtime::DacState& dac() {
  return runtime::machine().video.dac;
}

// Red, green, blue, then on to the next entry; the index is a byte, so 255 wraps to 0.
void step(std::uint8_t& index, std::uint8_t& component) {
  if (++component == 3) {
    component = 0;
    ++index;
  }
}

}  // namespace

void setReadIndex(std::uint8_t index) {
  dac().readIndex = index;
  dac().readComponent = 0;
}

void setWriteIndex(std::uint8_t index) {
  dac().writeIndex = index;
  dac().writeComponent = 0;
}

void writeData(std::uint8_t value) {
  runtime::DacState& d = dac();
  d.entries[d.writeIndex][d.writeComponent] = value & 0x3F;
  step(d.writeIndex, d.writeComponent);
  ++runtime::machine().video.changes;
}

std::uint8_t readData() {
  runtime::DacState& d = dac();
  const std::uint8_t value = d.entries[d.readIndex][d.readComponent];
  step(d.readIndex, d.readComponent);
  return value;
}

}  // namespace Dac

namespace Screen {

void writeVideoByte(std::int32_t offset, std::uint8_t value) {
  if (offset < 0 || offset >= runtime::kVideoBytes) return;
  runtime::machine().video.graphics[static_cast<std::size_t>(offset)] = value;
  ++runtime::machine().video.changes;
}

VideoMemory::VideoMemory() : bytes_(runtime::machine().video.graphics) {}

VideoMemory::~VideoMemory() {
  ++runtime::machine().video.changes;
}

}  // namespace Screen

}  // namespace chidon
