#include "runtime/text_file.h"

#include <utility>

#include "runtime/files.h"
#include "runtime/program.h"

namespace chidon {

TextFile::TextFile(std::string_view name) : TextFile(runtime::openDataFile(name)) {}

TextFile::TextFile(runtime::DataFile file) : name_(std::move(file.name)), fields_(std::move(file.bytes)) {}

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

  // The number at the field's start in 16 bits, so no length can overflow; whatever follows it is
  // ignored, and a field with no digits reads as 0 (or its rounded fraction).
  const runtime::FieldNumber number = runtime::readNumber(field);
  std::uint32_t magnitude = number.low16 + (number.roundsUp ? 1U : 0U);
  if (number.negative) magnitude = 0x10000U - magnitude;
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(magnitude & 0xFFFFU));
}

}  // namespace chidon
