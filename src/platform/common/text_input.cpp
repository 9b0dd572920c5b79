#include "platform/common/text_input.h"

#include "runtime/text.h"

namespace chidon::platform {

std::vector<std::uint8_t> textInputKeys(std::string_view utf8, const KeyModifiers& modifiers) {
  std::vector<std::uint8_t> keys;
  // Left Alt makes window shortcuts; right Alt stays AltGr, which some layouts type characters with.
  if (modifiers.leftAlt) return keys;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<std::uint8_t>(utf8[i]);
    if (lead < 0x80) {
      if (lead >= 0x20 && lead <= 0x7E) keys.push_back(lead);
      ++i;
      continue;
    }
    // Hebrew letters are all two-byte sequences; longer sequences and stray bytes are skipped whole.
    std::size_t length = 1;
    if ((lead & 0xE0) == 0xC0)
      length = 2;
    else if ((lead & 0xF0) == 0xE0)
      length = 3;
    else if ((lead & 0xF8) == 0xF0)
      length = 4;
    if (i + length > utf8.size()) break;
    bool wellFormed = length > 1;
    for (std::size_t k = 1; k < length; ++k) {
      wellFormed = wellFormed && (static_cast<std::uint8_t>(utf8[i + k]) & 0xC0) == 0x80;
    }
    if (!wellFormed) {
      ++i;
      continue;
    }
    if (length == 2) {
      if (const auto letter = runtime::hebrewLetterFromUtf8(lead, static_cast<std::uint8_t>(utf8[i + 1])))
        keys.push_back(*letter);
    }
    i += length;
  }
  return keys;
}

}  // namespace chidon::platform
