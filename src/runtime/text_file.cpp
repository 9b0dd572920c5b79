#include "runtime/text_file.h"

#include <algorithm>

#include "runtime/files.h"
#include "runtime/program.h"

namespace {

constexpr std::uint8_t kCtrlZ = 0x1A;

bool isBlank(std::uint8_t c) {
  return c == ' ' || c == '\t';
}
bool isLineEnd(std::uint8_t c) {
  return c == '\r' || c == '\n';
}

}  // namespace

TextFile::TextFile(std::string_view name) : name_(runtime::dataPath(name)) {
  std::optional<std::vector<std::uint8_t>> bytes = runtime::readWholeFile(name_);
  if (!bytes) errorReport(name_, "cannot be opened");
  bytes_ = std::move(*bytes);
  // A Ctrl-Z marks the end of the file; whatever follows it is not part of the data.
  bytes_.erase(std::find(bytes_.begin(), bytes_.end(), kCtrlZ), bytes_.end());
  dataEnd_ = bytes_.size();
  while (dataEnd_ > 0 && (isBlank(bytes_[dataEnd_ - 1]) || isLineEnd(bytes_[dataEnd_ - 1]))) --dataEnd_;
}

void TextFile::describeRecords(int fieldsPerRecord, std::string_view recordName) {
  fieldsPerRecord_ = fieldsPerRecord;
  recordName_ = recordName;
}

bool TextFile::atEnd() const {
  return position_ >= dataEnd_;
}

Text TextFile::readField() {
  if (atEnd()) {
    // fieldsRead_ is the zero-based index of the field that could not be read.
    std::string problem = "ends too soon";
    if (fieldsPerRecord_ > 0) {
      problem += " inside " + recordName_ + " " + std::to_string(fieldsRead_ / fieldsPerRecord_ + 1) +
                 " (field " + std::to_string(fieldsRead_ % fieldsPerRecord_ + 1) + " of " +
                 std::to_string(fieldsPerRecord_) + ")";
    } else {
      problem += " at field " + std::to_string(fieldsRead_ + 1);
    }
    errorReport(name_, problem);
  }
  ++fieldsRead_;

  const std::size_t size = bytes_.size();
  while (position_ < size && isBlank(bytes_[position_])) ++position_;

  Text field;
  if (position_ < size && bytes_[position_] == '"') {
    // A quoted field keeps its commas; an unclosed quote ends at the line end.
    ++position_;
    const std::size_t begin = position_;
    while (position_ < size && bytes_[position_] != '"' && !isLineEnd(bytes_[position_])) ++position_;
    field.assign(bytes_.begin() + static_cast<std::ptrdiff_t>(begin),
                 bytes_.begin() + static_cast<std::ptrdiff_t>(position_));
    if (position_ < size && bytes_[position_] == '"') ++position_;
    // Anything between the closing quote and the separator is dropped.
    while (position_ < size && bytes_[position_] != ',' && !isLineEnd(bytes_[position_])) ++position_;
  } else {
    const std::size_t begin = position_;
    while (position_ < size && bytes_[position_] != ',' && !isLineEnd(bytes_[position_])) ++position_;
    field.assign(bytes_.begin() + static_cast<std::ptrdiff_t>(begin),
                 bytes_.begin() + static_cast<std::ptrdiff_t>(position_));
  }

  // One separator belongs to the field: a comma, or one line end (CR LF, LF or a lone CR).
  if (position_ < size) {
    if (bytes_[position_] == ',') {
      ++position_;
    } else if (bytes_[position_] == '\r') {
      ++position_;
      if (position_ < size && bytes_[position_] == '\n') ++position_;
    } else if (bytes_[position_] == '\n') {
      ++position_;
    }
  }
  return field;
}

std::int16_t TextFile::readInteger() {
  // A number may stand on a line of its own after empty lines.
  while (position_ < bytes_.size() && (isBlank(bytes_[position_]) || isLineEnd(bytes_[position_]))) {
    ++position_;
  }
  const Text field = readField();

  // Sign, digits and a fraction; the integer part is kept modulo 2^16 so no length can overflow, and
  // the first fraction digit decides the rounding (halves away from zero).
  std::size_t i = 0;
  bool negative = false;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
  std::uint32_t magnitude = 0;
  while (i < field.size() && field[i] >= '0' && field[i] <= '9') {
    magnitude = (magnitude * 10 + static_cast<std::uint32_t>(field[i++] - '0')) & 0xFFFF;
  }
  if (i + 1 < field.size() && field[i] == '.' && field[i + 1] >= '5' && field[i + 1] <= '9') ++magnitude;
  if (negative) magnitude = 0x10000 - magnitude;
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(magnitude & 0xFFFF));
}
