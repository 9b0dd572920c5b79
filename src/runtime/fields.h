#pragma once
// The game's text files split into fields: bytes in, fields with their line numbers out, no files and
// no machine. The game's TextFile reads through it, and so does chidon-data, so the two read every
// byte alike.
//
// The rules: a field ends at a comma or at a line end (CR LF, LF or a lone CR); leading blanks and tabs
// are skipped, inner and trailing ones kept; a field that begins with a double quote runs to the
// closing quote and keeps its commas, and whatever stands between the closing quote and the separator
// is dropped; an unclosed quote ends at the line end. An empty line is an empty field, but blanks and
// line ends at the end of the file hold none. A Ctrl-Z ends the file.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace chidon::runtime {

struct Field {
  std::string text;            // the bytes the game reads
  int line = 0;                // the line the field begins on, counted from 1
  bool quoted = false;         // it began with a double quote
  bool unclosedQuote = false;  // no closing quote: the field ran to the line end
  bool droppedText = false;    // more than blanks stood after the closing quote, and were dropped
};

class FieldSplitter {
 public:
  explicit FieldSplitter(std::string bytes);

  // No field is left: only blanks and line ends, if anything, remain.
  bool atEnd() const { return position_ >= dataEnd_; }
  // The next field with its separator; at the end, an empty field.
  Field next();
  // Passes blanks and line ends, as before a number that stands on a line of its own.
  void skipBlankLines();

 private:
  std::string bytes_;  // up to the first Ctrl-Z
  std::size_t position_ = 0;
  std::size_t dataEnd_ = 0;  // just after the last byte that is not a blank, a tab or a line end
  int line_ = 1;
};

// Every field of the bytes, in order.
std::vector<Field> splitFields(std::string_view bytes);

// A number as a field of the game's files writes it: a sign, digits, and a fraction of which only the
// first digit counts, 5 to 9 rounding the magnitude up (halves away from zero). Each reader keeps what
// it needs of it: the game the low 16 bits, the data tools the whole value and what follows it.
struct FieldNumber {
  static constexpr std::uint64_t kWholeHeld = 1'000'000'000'000;  // a larger whole part is held at this

  bool negative = false;
  std::size_t digits = 0;   // of the whole part; none: no number
  std::uint16_t low16 = 0;  // the whole part modulo 2^16
  std::uint64_t whole = 0;  // the whole part, up to kWholeHeld
  bool roundsUp = false;    // the first fraction digit is 5 to 9
  std::size_t end = 0;      // just after the number: its sign, digits, point and fraction digits
};

// The number at the start of text (no blanks skipped).
FieldNumber readNumber(std::string_view text);

}  // namespace chidon::runtime
