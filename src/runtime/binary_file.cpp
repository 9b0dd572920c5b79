/*
 * Loads a whole data file into memory at construction, then hands it out through one position that
 * only moves forward. Reads check the bytes left before moving it, so it never passes the end.
 */
#include "runtime/binary_file.h"

#include <algorithm>
#include <utility>

#include "runtime/files.h"
#include "runtime/program.h"

namespace chidon {

BinaryFile::BinaryFile(std::string_view name) {
  runtime::DataFile file = runtime::openDataFile(name);
  name_ = std::move(file.name);
  bytes_.assign(file.bytes.begin(), file.bytes.end());
}

std::uint8_t BinaryFile::readByte() {
  if (position_ >= bytes_.size()) endsTooSoon();
  return bytes_[position_++];
}

// Separate statements fix which byte is read first; FE then FF gives 0xFFFE, which is -2.
std::int16_t BinaryFile::readWord() {
  const std::uint8_t low = readByte();
  const std::uint8_t high = readByte();
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
}

void BinaryFile::read(std::span<std::uint8_t> into) {
  if (bytes_.size() - position_ < into.size()) endsTooSoon();
  std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(position_), into.size(), into.begin());
  position_ += into.size();
}

std::span<const std::uint8_t> BinaryFile::unread() const {
  return std::span(bytes_).subspan(position_);
}

void BinaryFile::endsTooSoon() const {
  errorReport(name_, "ends too soon");
}

}  // namespace chidon
