/*
 * Converts texts between UTF-8 in logical order and code page 862 in visual order, with UTF-32 as
 * the form in between. Towards the game a text is decoded, reordered by FriBidi and then mapped
 * character by character through kUpperHalf; on the way back the bytes are looked up in the same
 * table, the order is undone and the result encoded. Only the first direction reports failure, for
 * malformed UTF-8 or a character without a printable byte. The functions share nothing but the
 * constant table, so they can be called in any order.
 */
#include "hebrew/hebrew_text.h"

#include <fribidi.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

namespace chidon::hebrew {

namespace {

// Code page 862 from 0x80: the Hebrew letters, then the upper half that it shares with code page 437.
constexpr std::array<char32_t, 128> kUpperHalf = {
    0x05D0, 0x05D1, 0x05D2, 0x05D3, 0x05D4, 0x05D5, 0x05D6, 0x05D7, 0x05D8, 0x05D9, 0x05DA, 0x05DB, 0x05DC,
    0x05DD, 0x05DE, 0x05DF, 0x05E0, 0x05E1, 0x05E2, 0x05E3, 0x05E4, 0x05E5, 0x05E6, 0x05E7, 0x05E8, 0x05E9,
    0x05EA, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// ASCII digits and letters alone can begin or end a left-to-right run; toLogical decides which
// punctuation may stand inside one.
bool isLeftToRightRunCharacter(char32_t c) {
  return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
}

}  // namespace

std::optional<std::uint8_t> cp862FromUnicode(char32_t c) {
  if (c < 0x80) return static_cast<std::uint8_t>(c);
  const auto* found = std::find(kUpperHalf.begin(), kUpperHalf.end(), c);
  if (found == kUpperHalf.end()) return std::nullopt;
  // The position in the table is the byte less 0x80: 0x05D0 at position 0 gives 0x80, and 0x05EA
  // at position 26 gives 0x9A.
  return static_cast<std::uint8_t>(0x80 + (found - kUpperHalf.begin()));
}

char32_t unicodeFromCp862(std::uint8_t byte) {
  return byte < 0x80 ? byte : kUpperHalf[byte - 0x80];
}

bool isPrintableCp862(std::uint8_t byte) {
  return (byte >= 0x20 && byte < 0x7F) || byte >= 0x80;
}

// The conversions run over every text of a file of many thousand questions, and over texts of megabytes:
// each writes into a buffer sized once rather than growing a string a character at a time.

std::optional<std::u32string> decodeUtf8(std::string_view utf8) {
  std::u32string out(utf8.size(), U'\0');  // never more characters than bytes
  char32_t* next = out.data();
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<std::uint8_t>(utf8[i]);
    if (lead < 0x80) {
      *next++ = lead;
      ++i;
      continue;
    }
    int length = 0;
    char32_t c = 0;
    if ((lead & 0xE0) == 0xC0) {
      length = 2, c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, c = lead & 0x07;
    } else {
      // A continuation byte (0x80 to 0xBF) or a byte from 0xF8 up cannot begin a character.
      return std::nullopt;
    }
    // Checked before the loop below, which would otherwise read past the end of a text cut off
    // inside a character.
    if (i + static_cast<std::size_t>(length) > utf8.size()) return std::nullopt;
    for (int k = 1; k < length; ++k) {
      const auto more = static_cast<std::uint8_t>(utf8[i + static_cast<std::size_t>(k)]);
      if ((more & 0xC0) != 0x80) return std::nullopt;
      // Each further byte adds six bits: for 0xD7 0x90 the lead leaves 0x17, and 0x17 shifted by
      // six with 0x10 added is 0x05D0.
      c = (c << 6) | (more & 0x3F);
    }
    // Overlong forms and surrogates are not characters.
    static constexpr std::array<char32_t, 5> kSmallest = {0, 0, 0x80, 0x800, 0x10000};
    // kSmallest is indexed by the sequence's length, so 0xC0 0x80, two bytes that decode to 0, is
    // refused for being below 0x80.
    if (c < kSmallest[static_cast<std::size_t>(length)] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      return std::nullopt;
    }
    *next++ = c;
    i += static_cast<std::size_t>(length);
  }
  out.resize(static_cast<std::size_t>(next - out.data()));
  return out;
}

std::string encodeUtf8(std::u32string_view text) {
  std::string out(4 * text.size(), '\0');  // never more than four bytes a character
  char* next = out.data();
  const auto put = [&next](char32_t bits) { *next++ = static_cast<char>(bits); };
  for (const char32_t c : text) {
    if (c < 0x80) {
      put(c);
    } else if (c < 0x800) {
      put(0xC0 | (c >> 6));
      put(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      put(0xE0 | (c >> 12));
      put(0x80 | ((c >> 6) & 0x3F));
      put(0x80 | (c & 0x3F));
    } else {
      put(0xF0 | (c >> 18));
      put(0x80 | ((c >> 12) & 0x3F));
      put(0x80 | ((c >> 6) & 0x3F));
      put(0x80 | (c & 0x3F));
    }
  }
  out.resize(static_cast<std::size_t>(next - out.data()));
  return out;
}

std::u32string toVisual(std::u32string_view logical) {
  if (logical.empty()) return {};
  // FriBidiChar is another 32-bit type: the characters are copied whole, not one by one.
  static_assert(sizeof(FriBidiChar) == sizeof(char32_t));
  const std::size_t bytes = logical.size() * sizeof(char32_t);
  std::vector<FriBidiChar> in(logical.size());
  std::memcpy(in.data(), logical.data(), bytes);
  std::vector<FriBidiChar> out(in.size() + 1);
  FriBidiParType direction = FRIBIDI_PAR_RTL;
  const auto length = static_cast<FriBidiStrIndex>(in.size());
  // Zero is FriBidi's sign of failure; the text then comes back in its logical order and the
  // caller is not told.
  if (fribidi_log2vis(in.data(), length, &direction, out.data(), nullptr, nullptr, nullptr) == 0) {
    return std::u32string(logical);
  }
  std::u32string visual(logical.size(), U'\0');
  // Copies only as many characters as went in, leaving out the spare element at the end of out.
  std::memcpy(visual.data(), out.data(), bytes);
  return visual;
}

std::u32string toLogical(std::u32string_view visual) {
  // The algorithm run once more undoes itself for the texts of a quiz (Hebrew with numbers, Latin
  // words and punctuation); when it does not, a plain reversal that keeps left-to-right runs is tried.
  std::u32string candidate = toVisual(visual);
  // A candidate counts as exact only if toVisual turns it back into the given text; the reversal
  // below has to pass the same test.
  if (toVisual(candidate) == visual) return candidate;
  std::u32string reversed(visual.rbegin(), visual.rend());
  for (std::size_t i = 0; i < reversed.size();) {
    if (!isLeftToRightRunCharacter(reversed[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    // Full stops, colons and spaces are taken into the run for now, so that a number such as 12.5
    // or several Latin words turn round as one piece. Those at the end are given back afterwards:
    // from "5.21 " before a Hebrew word the run shrinks to "5.21" and becomes "12.5", and the
    // space stays where it was.
    while (end < reversed.size() && (isLeftToRightRunCharacter(reversed[end]) || reversed[end] == U'.' ||
                                     reversed[end] == U':' || reversed[end] == U' ')) {
      ++end;
    }
    while (end > i && !isLeftToRightRunCharacter(reversed[end - 1])) --end;
    std::reverse(reversed.begin() + static_cast<std::ptrdiff_t>(i),
                 reversed.begin() + static_cast<std::ptrdiff_t>(end));
    // The run holds at least the character that began it, so i moves forward and the loop ends.
    i = end;
  }
  if (toVisual(reversed) == visual) return reversed;
  // Neither reading gives the visual text back, so the bidi result is returned as the nearest one.
  return candidate;
}

runtime::Result<std::string> toGameText(std::string_view utf8) {
  const std::optional<std::u32string> text = decodeUtf8(utf8);
  if (!text) return runtime::fail("is not valid UTF-8");
  const std::u32string visual = toVisual(*text);
  std::string out(visual.size(), '\0');
  char* next = out.data();
  for (const char32_t c : visual) {
    const std::optional<std::uint8_t> byte = cp862FromUnicode(c);
    // The second test is needed because every value below 0x80 has a byte: a line break or a tab
    // gets through cp862FromUnicode and is refused here. The loop follows the visual order, so of
    // several bad characters the leftmost is named.
    if (!byte || !isPrintableCp862(*byte)) {
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
      std::string error = std::string("has the character ") + code + ", which code page 862 lacks";
      if (c == 0x05F4 || c == 0x05F3) error += " (write the ASCII \" or ' instead)";
      if (c >= 0x0591 && c <= 0x05C7) error += " (no vowel points or cantillation)";
      return runtime::fail(error);
    }
    *next++ = static_cast<char>(*byte);
  }
  return out;
}

std::string fromGameText(std::string_view cp862Visual) {
  std::u32string visual(cp862Visual.size(), U'\0');
  std::transform(cp862Visual.begin(), cp862Visual.end(), visual.begin(),
                 [](char c) { return unicodeFromCp862(static_cast<std::uint8_t>(c)); });
  return encodeUtf8(toLogical(visual));
}

std::size_t columnsOf(std::string_view utf8) {
  const std::optional<std::u32string> text = decodeUtf8(utf8);
  // Malformed UTF-8 has no character count, so its bytes are counted instead.
  return text ? text->size() : utf8.size();
}

}  // namespace chidon::hebrew
