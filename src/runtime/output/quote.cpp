#include "runtime/output/quote.h"

namespace chidon::runtime {
namespace {

// The length of the UTF-8 character at text[i] (2 to 4 bytes, no overlong forms, no surrogates, none
// above U+10FFFF, no C1 controls), or 0 when the bytes there are not one.
std::size_t utf8Length(std::string_view text, std::size_t i) {
  const auto byte = [&text](std::size_t at) { return static_cast<unsigned char>(text[at]); };
  const unsigned lead = byte(i);
  std::size_t length = 0;
  unsigned low = 0x80;
  unsigned high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  if (byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  }
  if (lead == 0xC2 && byte(i + 1) < 0xA0) return 0;  // U+0080..U+009F are control characters
  return length;
}

// Appends the character at text[i] escaped, and returns how many bytes it took.
std::size_t appendEscaped(std::string& out, std::string_view text, std::size_t i, bool quote) {
  static constexpr char kDigits[] = "0123456789abcdef";
  const auto c = static_cast<unsigned char>(text[i]);
  if (c == '\n') {
    out += "\\n";
  } else if (c == '\r') {
    out += "\\r";
  } else if (c == '\t') {
    out += "\\t";
  } else if (c == '\\' || (quote && c == '"')) {
    out += '\\';
    out += static_cast<char>(c);
  } else if (c >= 0x20 && c < 0x7F) {
    out += static_cast<char>(c);
  } else if (const std::size_t length = c >= 0x80 ? utf8Length(text, i) : 0; length > 0) {
    out += text.substr(i, length);
    return length;
  } else {
    out += "\\x";
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return 1;
}

}  // namespace

std::string escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) i += appendEscaped(out, text, i, false);
  return out;
}

std::string quoted(std::string_view text, std::size_t maxCharacters) {
  std::string out = "\"";
  std::size_t shown = 0;
  std::size_t i = 0;
  while (i < text.size() && shown < maxCharacters) {
    i += appendEscaped(out, text, i, true);
    ++shown;
  }
  if (i < text.size()) out += "...";
  out += '"';
  return out;
}

}  // namespace chidon::runtime
