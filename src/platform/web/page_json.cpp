/*
 * Builds JSON by plain appending, with jsonQuoted as the one place where text is escaped; the
 * other two functions pass their texts through it.
 */
#include "platform/web/page_json.h"

namespace chidon::platform::web {

std::string jsonQuoted(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      static constexpr std::string_view kDigits = "0123456789abcdef";
      const auto code = static_cast<unsigned char>(c);
      quoted += "\\u00";
      quoted += kDigits[code >> 4];
      quoted += kDigits[code & 15];
    } else {
      // Bytes from 0x80 up pass unchanged, which keeps UTF-8 whole. The cast above matters for
      // them: as signed chars they would be negative and so below 0x20.
      quoted += c;
    }
  }
  return quoted + '"';
}

std::string printedLinesJson(const std::vector<runtime::PrintedLine>& lines) {
  std::string json = "[";
  for (const runtime::PrintedLine& line : lines) {
    // Longer than the bracket means an entry came before; no lines give [].
    if (json.size() > 1) json += ',';
    json += "{\"row\":" + std::to_string(line.row) + ",\"first\":" + std::to_string(line.firstColumn) +
            ",\"last\":" + std::to_string(line.lastColumn) + ",\"text\":" + jsonQuoted(line.text) + '}';
  }
  return json + ']';
}

std::string jsonObject(const std::vector<std::pair<std::string, std::string>>& pairs) {
  std::string json = "{";
  for (const auto& [name, value] : pairs) {
    if (json.size() > 1) json += ',';
    json += jsonQuoted(name) + ':' + jsonQuoted(value);
  }
  return json + '}';
}

}  // namespace chidon::platform::web
