/*
 * Cuts a text into fields in one forward pass, and reads numbers out of text. The constructor
 * settles where the data ends; each next() then takes one field with its separator, moving the
 * position and line count that skipBlankLines() shares. Callers test atEnd() first, as splitFields
 * does, because next() at the end returns a field that looks like an ordinary empty one.
 */
#include "runtime/fields.h"

#include <algorithm>
#include <utility>

#include "runtime/ascii.h"

namespace chidon::runtime {

namespace {

constexpr char kCtrlZ = '\x1A';

bool isLineEnd(char c) {
  return c == '\r' || c == '\n';
}

}  // namespace

FieldSplitter::FieldSplitter(std::string bytes) : bytes_(std::move(bytes)) {
  // Whatever follows a Ctrl-Z is not part of the data.
  bytes_.resize(std::min(bytes_.size(), bytes_.find(kCtrlZ)));
  // Only the end mark moves back; the trailing bytes stay in bytes_. For "a,\n" it is 2, so after
  // "a" and its comma no empty field follows.
  dataEnd_ = bytes_.size();
  while (dataEnd_ > 0 && (isSpaceOrTab(bytes_[dataEnd_ - 1]) || isLineEnd(bytes_[dataEnd_ - 1]))) --dataEnd_;
}

Field FieldSplitter::next() {
  const std::size_t size = bytes_.size();
  while (position_ < size && isSpaceOrTab(bytes_[position_])) ++position_;

  Field field;
  field.line = line_;
  // Serves both kinds of field: it passes over an unquoted field's text, or over what trails a
  // closing quote, where a non-blank sets droppedText.
  const auto runToSeparator = [&] {
    while (position_ < size && bytes_[position_] != ',' && !isLineEnd(bytes_[position_])) {
      if (field.quoted && !isSpaceOrTab(bytes_[position_])) field.droppedText = true;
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
  while (position_ < size && (isSpaceOrTab(bytes_[position_]) || isLineEnd(bytes_[position_]))) {
    // CR LF is one line end, like a lone CR or LF.
    if (bytes_[position_] == '\n' ||
        (bytes_[position_] == '\r' && (position_ + 1 == size || bytes_[position_ + 1] != '\n'))) {
      ++line_;
    }
    ++position_;
  }
}

FieldNumber readNumber(std::string_view text) {
  FieldNumber number;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) number.negative = text[i++] == '-';
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // Holding whole at its limit on each digit keeps the next multiplication from overflowing,
    // while low16 wraps: 70000 gives whole 70000 and low16 4464.
    const auto digit = static_cast<unsigned>(text[i] - '0');
    number.low16 = static_cast<std::uint16_t>((number.low16 * 10U + digit) & 0xFFFFU);
    number.whole = std::min(number.whole * 10 + digit, FieldNumber::kWholeHeld);
    ++number.digits;
  }
  // Tested while i still stands on the point: "-12.5" gives whole 12, roundsUp true and end 5.
  number.roundsUp = i + 1 < text.size() && text[i] == '.' && text[i + 1] >= '5' && text[i + 1] <= '9';
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  }
  number.end = i;
  return number;
}

std::vector<Field> splitFields(std::string_view bytes) {
  FieldSplitter splitter{std::string(bytes)};
  std::vector<Field> fields;
  while (!splitter.atEnd()) fields.push_back(splitter.next());
  return fields;
}

}  // namespace chidon::runtime
