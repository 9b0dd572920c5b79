/*
 * Turns text bytes into hex digits and converts single Hebrew letters between UTF-8 and one-byte
 * codes by a fixed offset, without tables or shared state.
 */
#include "runtime/text.h"

namespace chidon::runtime {

std::string hexOf(std::string_view text) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(text.size() * 2);
  for (const char character : text) {
    // Where char is signed, a byte from 0x80 up would be negative and index before kDigits.
    const auto c = static_cast<unsigned char>(character);
    hex += kDigits[c >> 4];
    hex += kDigits[c & 15];
  }
  return hex;
}

std::optional<std::uint8_t> hebrewLetterFromUtf8(std::uint8_t lead, std::uint8_t trail) {
  if ((lead & 0xE0) != 0xC0 || (trail & 0xC0) != 0x80) return std::nullopt;
  // D7 90 gives 0x17 << 6 | 0x10 = 0x05D0, so byte 0x80.
  const unsigned codePoint = ((lead & 0x1Fu) << 6) | (trail & 0x3Fu);
  if (codePoint < 0x05D0 || codePoint > 0x05EA) return std::nullopt;
  return static_cast<std::uint8_t>(0x80 + (codePoint - 0x05D0));
}

std::optional<std::string> hebrewLetterToUtf8(std::uint8_t byte) {
  if (byte < 0x80 || byte > 0x9A) return std::nullopt;
  const unsigned codePoint = 0x05D0u + (byte - 0x80u);
  // Two bytes suffice below 0x0800: 0x9A gives 0x05EA, so D7 AA.
  return std::string{static_cast<char>(0xC0u | (codePoint >> 6)),
                     static_cast<char>(0x80u | (codePoint & 0x3Fu))};
}

}  // namespace chidon::runtime
