#include "runtime/text_file.h"

#include <vector>

#include "runtime/files.h"
#include "runtime/program.h"

namespace {

std::string wholeDataFile(const std::string& path) {
  const std::vector<std::uint8_t> bytes = runtime::readDataFile(path);
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace

TextFile::TextFile(std::string_view name) : name_(runtime::dataPath(name)), fields_(wholeDataFile(name_)) {}

void TextFile::describeRecords(int fieldsPerRecord, std::string_view recordName) {
  fieldsPerRecord_ = fieldsPerRecord;
  recordName_ = recordName;
}

bool TextFile::atEnd() const {
  return fields_.atEnd();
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
  return std::move(fields_.next().text);
}

std::int16_t TextFile::readInteger() {
  // A number may stand on a line of its own after empty lines.
  fields_.skipBlankLines();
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
