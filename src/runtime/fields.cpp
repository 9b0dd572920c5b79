#include "runtime/fields.h"

#include <algorithm>
#include <utility>

namespace runtime {

namespace {

constexpr char kCtrlZ = '\x1A';

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}
bool isLineEnd(char c) {
  return c == '\r' || c == '\n';
}

}  // namespace

FieldSplitter::FieldSplitter(std::string bytes) : bytes_(std::move(bytes)) {
  // Whatever follows a Ctrl-Z is not part of the data.
  bytes_.resize(std::min(bytes_.size(), bytes_.find(kCtrlZ)));
  dataEnd_ = bytes_.size();
  while (dataEnd_ > 0 && (isBlank(bytes_[dataEnd_ - 1]) || isLineEnd(bytes_[dataEnd_ - 1]))) --dataEnd_;
}

Field FieldSplitter::next() {
  const std::size_t size = bytes_.size();
  while (position_ < size && isBlank(bytes_[position_])) ++position_;

  Field field;
  field.line = line_;
  const auto runToSeparator = [&] {
    while (position_ < size && bytes_[position_] != ',' && !isLineEnd(bytes_[position_])) {
      if (field.quoted && !isBlank(bytes_[position_])) field.droppedText = true;
      ++position_;
    }
  };
  if (position_ < size && bytes_[position_] == '"') {
    field.quoted = true;
    const std::size_t begin = ++position_;
    while (position_ < size && bytes_[position_] != '"' && !isLineEnd(bytes_[position_])) ++position_;
    field.text = bytes_.substr(begin, position_ - begin);
    if (position_ < size && bytes_[position_] == '"') {
      ++position_;
    } else {
      field.unclosedQuote = true;
    }
    runToSeparator();
  } else {
    const std::size_t begin = position_;
    runToSeparator();
    field.text = bytes_.substr(begin, position_ - begin);
  }

  // One separator belongs to the field: a comma, or one line end.
  if (position_ < size) {
    if (bytes_[position_] == ',') {
      ++position_;
    } else if (bytes_[position_] == '\r') {
      ++position_;
      if (position_ < size && bytes_[position_] == '\n') ++position_;
      ++line_;
    } else if (bytes_[position_] == '\n') {
      ++position_;
      ++line_;
    }
  }
  return field;
}

void FieldSplitter::skipBlankLines() {
  const std::size_t size = bytes_.size();
  while (position_ < size && (isBlank(bytes_[position_]) || isLineEnd(bytes_[position_]))) {
    // CR LF is one line end, like a lone CR or LF.
    if (bytes_[position_] == '\n' ||
        (bytes_[position_] == '\r' && (position_ + 1 == size || bytes_[position_ + 1] != '\n'))) {
      ++line_;
    }
    ++position_;
  }
}

std::vector<Field> splitFields(std::string_view bytes) {
  FieldSplitter splitter{std::string(bytes)};
  std::vector<Field> fields;
  while (!splitter.atEnd()) fields.push_back(splitter.next());
  return fields;
}

}  // namespace runtime
