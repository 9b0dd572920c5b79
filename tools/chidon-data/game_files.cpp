/*
 * Writes and reads the game's comma-separated text files so that a text survives the trip. For
 * writing, each text goes through fieldForGame, which quotes or refuses it, and the results go to
 * lineForGame, which joins them without looking inside. For reading, readGameFile yields numbered
 * fields that fieldsPerLine can count by line, and integerOfField turns a field's text into a
 * number. The functions share no state.
 */
#include "game_files.h"

#include "whole_file.h"

namespace datatools {

namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

}  // namespace

runtime::Result<std::string> fieldForGame(std::string_view cp862) {
  const bool comma = cp862.find(',') != std::string_view::npos;
  const bool quote = cp862.find('"') != std::string_view::npos;
  if (comma && quote) {
    return runtime::fail("holds both a comma and a double quote, which the file format cannot quote");
  }
  if (!cp862.empty() && cp862.front() == '"') {
    return runtime::fail(
        "begins with a double quote in visual order, which the game would read as a quoted field");
  }
  if (!cp862.empty() && isBlank(cp862.front())) {
    return runtime::fail("begins with a blank in visual order, which the game's reader skips");
  }
  if (comma) return "\"" + std::string(cp862) + "\"";
  return std::string(cp862);
}

std::string lineForGame(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += ',';
    line += fields[i];
  }
  return line + "\r\n";
}

runtime::Result<std::vector<runtime::Field>> readGameFile(const std::filesystem::path& path) {
  const runtime::Result<std::string> content = readWholeFile(path);
  if (!content) return runtime::fail(content.error());
  return runtime::splitFields(*content);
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
  std::size_t i = 0;
  while (i < text.size() && isBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const std::size_t digits = i;
  long value = 0;
  // No more digits are taken once the value reaches 100000, which keeps it far from overflow. A
  // digit left over then fails the end test below, so 1234567 gives nullopt.
  while (i < text.size() && text[i] >= '0' && text[i] <= '9' && value < 100000)
    value = value * 10 + (text[i++] - '0');
  if (i == digits) return std::nullopt;
  // Only the first fraction digit counts: 2.5 gives 3 and 2.49 gives 2. The sign is applied last,
  // so -2.5 gives -3.
  if (i + 1 < text.size() && text[i] == '.' && text[i + 1] >= '5' && text[i + 1] <= '9') ++value;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  }
  while (i < text.size() && isBlank(text[i])) ++i;
  if (i != text.size()) return std::nullopt;
  return static_cast<int>(negative ? -value : value);
}

}  // namespace datatools
