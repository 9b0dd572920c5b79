#include "game_files.h"

namespace datatools {

namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}
bool isLineEnd(char c) {
  return c == '\r' || c == '\n';
}

}  // namespace

std::optional<std::string> fieldForGame(std::string_view cp862, std::string& problem) {
  const bool comma = cp862.find(',') != std::string_view::npos;
  const bool quote = cp862.find('"') != std::string_view::npos;
  if (comma && quote) {
    problem = "holds both a comma and a double quote, which the file format cannot quote";
    return std::nullopt;
  }
  if (!cp862.empty() && cp862.front() == '"') {
    problem = "begins with a double quote in visual order, which the game would read as a quoted field";
    return std::nullopt;
  }
  if (!cp862.empty() && isBlank(cp862.front())) {
    problem = "begins with a blank in visual order, which the game's reader skips";
    return std::nullopt;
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

std::vector<GameField> readGameFields(std::string_view bytes) {
  const std::size_t ctrlZ = bytes.find('\x1A');
  if (ctrlZ != std::string_view::npos) bytes = bytes.substr(0, ctrlZ);
  const std::size_t size = bytes.size();
  std::size_t pos = 0;
  int line = 1;
  const auto atEnd = [&] {
    for (std::size_t i = pos; i < size; ++i) {
      if (!isBlank(bytes[i]) && !isLineEnd(bytes[i])) return false;
    }
    return true;
  };

  std::vector<GameField> fields;
  while (!atEnd()) {
    GameField field;
    while (pos < size && isBlank(bytes[pos])) ++pos;
    field.line = line;
    if (pos < size && bytes[pos] == '"') {
      field.quoted = true;
      const std::size_t begin = ++pos;
      while (pos < size && bytes[pos] != '"' && !isLineEnd(bytes[pos])) ++pos;
      field.text = std::string(bytes.substr(begin, pos - begin));
      if (pos < size && bytes[pos] == '"') {
        ++pos;
      } else {
        field.unclosedQuote = true;
      }
      while (pos < size && bytes[pos] != ',' && !isLineEnd(bytes[pos])) {
        if (!isBlank(bytes[pos])) field.droppedText = true;
        ++pos;
      }
    } else {
      const std::size_t begin = pos;
      while (pos < size && bytes[pos] != ',' && !isLineEnd(bytes[pos])) ++pos;
      field.text = std::string(bytes.substr(begin, pos - begin));
    }
    if (pos < size) {
      if (bytes[pos] == ',') {
        ++pos;
      } else if (bytes[pos] == '\r') {
        ++pos;
        if (pos < size && bytes[pos] == '\n') ++pos;
        ++line;
      } else if (bytes[pos] == '\n') {
        ++pos;
        ++line;
      }
    }
    fields.push_back(std::move(field));
  }
  return fields;
}

std::vector<int> fieldsPerLine(const std::vector<GameField>& fields) {
  std::vector<int> counts;
  for (const GameField& field : fields) {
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
  while (i < text.size() && text[i] >= '0' && text[i] <= '9' && value < 100000)
    value = value * 10 + (text[i++] - '0');
  if (i == digits) return std::nullopt;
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
