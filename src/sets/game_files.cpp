/*
 * Checks and writes text as comma-separated fields, and reads such files back. For writing,
 * fieldTrouble finds what the reader would not give back, fieldForGame refuses that text or quotes
 * it, and lineForGame joins the finished fields. For reading, readGameFile yields fields that
 * fieldsPerLine can count, and integerOfField parses the text of one.
 */
#include "sets/game_files.h"

#include <cstdint>
#include <cstdio>

#include "hebrew/hebrew_text.h"
#include "runtime/ascii.h"
#include "runtime/files.h"

namespace chidon::sets {

FieldTrouble fieldTrouble(std::string_view cp862) {
  const bool comma = cp862.find(',') != std::string_view::npos;
  const bool quote = cp862.find('"') != std::string_view::npos;
  // Tested first, so text with both characters gets this answer even when it also begins with a
  // quote.
  if (comma && quote) return FieldTrouble::CommaAndQuote;
  if (!cp862.empty() && cp862.front() == '"') return FieldTrouble::StartsWithQuote;
  if (!cp862.empty() && runtime::isSpaceOrTab(cp862.front())) return FieldTrouble::StartsWithBlank;
  return FieldTrouble::None;
}

runtime::Result<std::string> fieldForGame(std::string_view cp862) {
  switch (fieldTrouble(cp862)) {
    case FieldTrouble::CommaAndQuote:
      return runtime::fail("holds both a comma and a double quote, which the file format cannot quote");
    case FieldTrouble::StartsWithQuote:
      return runtime::fail(
          "begins with a double quote in visual order, which the game would read as a quoted field");
    case FieldTrouble::StartsWithBlank:
      return runtime::fail("begins with a blank in visual order, which the game's reader skips");
    case FieldTrouble::None:
      break;
  }
  if (cp862.find(',') != std::string_view::npos) return "\"" + std::string(cp862) + "\"";
  return std::string(cp862);
}

// Joins the fields as they stand, so quoting must already be done by fieldForGame; no fields give
// a bare CR LF.
std::string lineForGame(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += ',';
    line += fields[i];
  }
  return line + "\r\n";
}

runtime::Result<std::vector<runtime::Field>> readGameFile(const std::filesystem::path& path) {
  const runtime::Result<std::string> content = runtime::readWholeText(path.string());
  if (!content) return runtime::fail(content.error());
  return runtime::splitFields(*content);
}

std::optional<std::string> unprintableByte(std::string_view cp862) {
  for (const char c : cp862) {
    // An unsigned byte, since a negative char would print as more than two hex digits.
    const auto byte = static_cast<std::uint8_t>(c);
    if (hebrew::isPrintableCp862(byte)) continue;
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned>(byte));
    return "byte " + std::string(hex) + " is not a printable code page 862 character";
  }
  return std::nullopt;
}

std::vector<int> fieldsPerLine(const std::vector<runtime::Field>& fields) {
  std::vector<int> counts;
  for (const runtime::Field& field : fields) {
    if (static_cast<int>(counts.size()) < field.line) counts.resize(static_cast<std::size_t>(field.line), 0);
    ++counts[static_cast<std::size_t>(field.line - 1)];
  }
  return counts;
}

std::optional<int> integerOfField(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && runtime::isSpaceOrTab(text[start])) ++start;
  const runtime::FieldNumber number = runtime::readNumber(text.substr(start));
  std::size_t end = start + number.end;
  while (end < text.size() && runtime::isSpaceOrTab(text[end])) ++end;
  if (number.digits == 0 || number.whole > kLargestInteger || end != text.size()) return std::nullopt;
  // Rounding comes before the sign, so it moves away from zero: whole 2 rounded up gives 3 or -3.
  const int value = static_cast<int>(number.whole) + (number.roundsUp ? 1 : 0);
  return number.negative ? -value : value;
}

}  // namespace chidon::sets
