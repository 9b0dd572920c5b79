#include "runtime/printed_text.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "runtime/text.h"

namespace chidon::runtime {
namespace {

bool isHebrew(std::uint8_t c) {
  return c >= 0x80 && c <= 0x9A;
}

// Latin letters and digits read left to right inside a right-to-left line.
bool readsLeftToRight(std::uint8_t c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

char mirrored(char c) {
  switch (c) {
    case '(':
      return ')';
    case ')':
      return '(';
    case '[':
      return ']';
    case ']':
      return '[';
    case '{':
      return '}';
    case '}':
      return '{';
    case '<':
      return '>';
    case '>':
      return '<';
    default:
      return c;
  }
}

std::string utf8Of(std::string_view visual) {
  std::string utf8;
  for (const char c : visual) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (const std::optional<std::string> letter = hebrewLetterToUtf8(byte)) {
      utf8 += *letter;
    } else if (byte >= 0x20 && byte < 0x7F) {
      utf8 += c;
    } else {
      utf8 += "\xEF\xBF\xBD";  // a sign of the code page that no text of the game holds
    }
  }
  return utf8;
}

// Blanks at the ends left out, and a run of blanks inside made one.
std::string tidied(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += c;
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

}  // namespace

std::string logicalText(std::string_view visual) {
  // The line's pieces from its left end: a left-to-right run whole, anything else one character.
  std::vector<std::string> pieces;
  for (std::size_t i = 0; i < visual.size();) {
    const auto c = static_cast<std::uint8_t>(visual[i]);
    if (!readsLeftToRight(c)) {
      pieces.emplace_back(1, mirrored(visual[i]));
      ++i;
      continue;
    }
    std::size_t end = i + 1;  // one past the run's last letter or digit
    for (std::size_t j = i + 1; j < visual.size() && !isHebrew(static_cast<std::uint8_t>(visual[j])); ++j) {
      if (readsLeftToRight(static_cast<std::uint8_t>(visual[j]))) end = j + 1;
    }
    pieces.emplace_back(visual.substr(i, end - i));
    i = end;
  }
  std::string logical;
  for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece) logical += *piece;
  return utf8Of(logical);
}

std::vector<PrintedLine> printedLines(const VideoState& video) {
  const int columns = video.mode == VideoMode::Graphics ? kGraphicsTextColumns : kTextColumns;
  std::vector<PrintedLine> lines;
  for (int row = 1; row <= kTextRows; ++row) {
    const auto cell = [&](int column) {
      return video.printed[static_cast<std::size_t>((row - 1) * kTextColumns + (column - 1))];
    };
    for (int column = 1; column <= columns;) {
      if (cell(column) == 0) {
        ++column;
        continue;
      }
      std::string visual;
      const int first = column;
      for (; column <= columns && cell(column) != 0; ++column) visual += static_cast<char>(cell(column));
      std::string text = tidied(logicalText(visual));
      if (!text.empty()) lines.push_back({row, first, column - 1, std::move(text)});
    }
  }
  return lines;
}

}  // namespace chidon::runtime
