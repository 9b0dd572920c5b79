#pragma once
// A data file read strictly forward, byte by byte or a block at a time; words are 2 bytes, low byte
// first. A missing file, or a read past the end, is an error report naming the file. The file comes
// from the run's file layer when it holds the name, else from the data directory.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace chidon {

class BinaryFile {
 public:
  explicit BinaryFile(std::string_view name);

  std::uint8_t readByte();
  std::int16_t readWord();
  void read(std::span<std::uint8_t> into);
  // The bytes not read yet, for a reader that takes them in place (the picture loader's image data).
  std::span<const std::uint8_t> unread() const;
  // The error report of a read past the end.
  [[noreturn]] void endsTooSoon() const;

  const std::string& name() const { return name_; }

 private:
  std::string name_;
  std::vector<std::uint8_t> bytes_;
  std::size_t position_ = 0;
};

}  // namespace chidon
