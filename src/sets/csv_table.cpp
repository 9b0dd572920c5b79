#include "sets/csv_table.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "hebrew/hebrew_text.h"
#include "sets/question_set.h"

namespace chidon::sets {

namespace {

// Windows-1255 from 0x80: 0 for a byte the code page leaves undefined. 0xCA is the holam of vav, as
// Windows maps it.
constexpr std::array<char32_t, 128> kWindows1255 = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0,      0x2039, 0,      0,      0,      0,       // 0x88
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0,      0x203A, 0,      0,      0,      0,       // 0x98
    0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x20AA, 0x00A5, 0x00A6, 0x00A7,  // 0xA0
    0x00A8, 0x00A9, 0x00D7, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,  // 0xA8
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // 0xB0
    0x00B8, 0x00B9, 0x00F7, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF,  // 0xB8
    0x05B0, 0x05B1, 0x05B2, 0x05B3, 0x05B4, 0x05B5, 0x05B6, 0x05B7,  // 0xC0: vowel points
    0x05B8, 0x05B9, 0x05BA, 0x05BB, 0x05BC, 0x05BD, 0x05BE, 0x05BF,  // 0xC8
    0x05C0, 0x05C1, 0x05C2, 0x05C3, 0x05F0, 0x05F1, 0x05F2, 0x05F3,  // 0xD0
    0x05F4, 0,      0,      0,      0,      0,      0,      0,       // 0xD8
    0x05D0, 0x05D1, 0x05D2, 0x05D3, 0x05D4, 0x05D5, 0x05D6, 0x05D7,  // 0xE0: the letters
    0x05D8, 0x05D9, 0x05DA, 0x05DB, 0x05DC, 0x05DD, 0x05DE, 0x05DF,  // 0xE8
    0x05E0, 0x05E1, 0x05E2, 0x05E3, 0x05E4, 0x05E5, 0x05E6, 0x05E7,  // 0xF0
    0x05E8, 0x05E9, 0x05EA, 0,      0,      0x200E, 0x200F, 0,       // 0xF8
};

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// More rows than a set has questions, and a row of column names, say nothing more: the rest of the file
// is not read.
constexpr std::size_t kMostRows = static_cast<std::size_t>(kMostTopics) * kMostQuestions + 1;

// A problem of a cell, named by its column.
void problem(CsvTable& table, int row, MessageId message, std::size_t column) {
  table.problems.push_back({row, 0, Severity::Problem, message, {columnLetters(column)}});
}

bool isLineEnd(char c) {
  return c == '\n' || c == '\r';
}

// Past the line end at text[i] (CR LF, LF or CR alone, as old Mac spreadsheets end lines).
std::size_t pastLineEnd(std::string_view text, std::size_t i) {
  return text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? i + 2 : i + 1;
}

char separatorOfFirstRow(std::string_view text) {
  int commas = 0;
  int semicolons = 0;
  bool quoted = false;
  for (const char c : text) {
    if (c == '"') quoted = !quoted;  // a doubled quote turns it off and on again
    if (quoted) continue;
    if (isLineEnd(c)) break;
    commas += c == ',' ? 1 : 0;
    semicolons += c == ';' ? 1 : 0;
  }
  return semicolons > commas ? ';' : ',';
}

// The rows and cells of the raw bytes: quotes, separators and line ends are ASCII, which neither
// UTF-8 nor Windows-1255 uses inside a character, so the text splits before it is decoded.
void splitRows(std::string_view text, char separator, CsvTable& table) {
  std::size_t i = 0;
  int number = 0;
  while (i < text.size()) {
    if (table.rows.size() > kMostRows) {
      table.problems.push_back(
          {number, 0, Severity::Problem, MessageId::CsvTooManyRows, {number, kMostTopics * kMostQuestions}});
      return;
    }
    CsvRow row;
    row.number = ++number;
    bool rowEnded = false;
    while (!rowEnded) {
      std::string cell;
      if (i < text.size() && text[i] == '"') {
        ++i;
        bool closed = false;
        while (i < text.size()) {
          if (text[i] == '"') {
            if (i + 1 < text.size() && text[i + 1] == '"') {
              cell += '"';
              i += 2;
              continue;
            }
            ++i;
            closed = true;
            break;
          }
          if (isLineEnd(text[i])) {
            cell += '\n';
            i = pastLineEnd(text, i);
            continue;
          }
          cell += text[i++];
        }
        if (!closed) problem(table, row.number, MessageId::CsvQuoteNotClosed, row.cells.size());
      }
      // Text after a closing quote belongs to the cell, as spreadsheets read it.
      while (i < text.size() && text[i] != separator && !isLineEnd(text[i])) cell += text[i++];
      row.cells.push_back(std::move(cell));
      if (i < text.size() && text[i] == separator) {
        ++i;
      } else {
        if (i < text.size()) i = pastLineEnd(text, i);
        rowEnded = true;
      }
    }
    // A row of empty cells holds nothing: kept out, its number passed over, so that a file of blank
    // lines costs no memory.
    const bool empty =
        std::all_of(row.cells.begin(), row.cells.end(), [](const std::string& c) { return c.empty(); });
    if (!empty) table.rows.push_back(std::move(row));
  }
}

bool holdsUtf8Hebrew(std::string_view text) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    const auto lead = static_cast<std::uint8_t>(text[i]);
    const auto next = static_cast<std::uint8_t>(text[i + 1]);
    if (lead == 0xD7 && next >= 0x90 && next <= 0xAA) return true;
  }
  return false;
}

bool holdsWindows1255Letters(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (byte >= 0xE0 && byte <= 0xFA) return true;
  }
  return false;
}

}  // namespace

std::optional<std::string> utf8FromWindows1255(std::string_view bytes) {
  std::u32string text;
  for (const char c : bytes) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (byte < 0x80) {
      text += static_cast<char32_t>(byte);
      continue;
    }
    const char32_t mapped = kWindows1255[byte - 0x80u];
    if (mapped == 0) return std::nullopt;
    text += mapped;
  }
  return hebrew::encodeUtf8(text);
}

std::string columnLetters(std::size_t column) {
  std::string letters;
  for (std::size_t n = column + 1; n > 0; n = (n - 1) / 26)
    letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
  return letters;
}

CsvTable readCsvTable(std::string_view bytes) {
  CsvTable table;
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
    table.problems.push_back({0, 0, Severity::Problem, MessageId::CsvUtf16, {}});
    return table;
  }
  if (bytes.starts_with(kByteOrderMark)) {
    table.byteOrderMark = true;
    bytes.remove_prefix(kByteOrderMark.size());
  }
  table.separator = separatorOfFirstRow(bytes);
  splitRows(bytes, table.separator, table);

  const bool utf8 = hebrew::decodeUtf8(bytes).has_value();
  if (!utf8 && holdsWindows1255Letters(bytes) && !holdsUtf8Hebrew(bytes))
    table.encoding = CsvEncoding::Windows1255;
  for (CsvRow& row : table.rows) {
    for (std::size_t c = 0; c < row.cells.size(); ++c) {
      std::string& cell = row.cells[c];
      if (table.encoding == CsvEncoding::Windows1255) {
        if (std::optional<std::string> decoded = utf8FromWindows1255(cell)) {
          cell = std::move(*decoded);
          continue;
        }
        problem(table, row.number, MessageId::CsvUndefinedByte, c);
        cell.clear();
      } else if (!utf8 && !hebrew::decodeUtf8(cell)) {
        problem(table, row.number, MessageId::CsvNotUtf8, c);
        cell.clear();
      }
    }
  }
  sortByLine(table.problems);
  return table;
}

}  // namespace chidon::sets
