#pragma once
// A spreadsheet saved as CSV, read the way spreadsheets write it: UTF-8 with or without a byte order
// mark, or Windows-1255 (what a Hebrew spreadsheet saves as plain "CSV"); cells separated by "," or by
// ";" (where the decimal mark is a comma); a cell in double quotes may hold the separator, line breaks
// and a doubled "" for a quote.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sets/messages.h"

namespace chidon::sets {

enum class CsvEncoding { Utf8, Windows1255 };

struct CsvRow {
  int number = 0;                  // as the spreadsheet numbers it, from 1; blank rows count
  std::vector<std::string> cells;  // UTF-8; a line break inside a cell is "\n"
};

struct CsvTable {
  CsvEncoding encoding = CsvEncoding::Utf8;
  bool byteOrderMark = false;
  char separator = ',';
  std::vector<CsvRow> rows;          // but those whose every cell is empty
  std::vector<SetProblem> problems;  // their line is the row (0: the file); in row order
};

// The separator and the encoding are found from the file itself:
// - separator: of "," and ";", the one found more often outside quotes in the first row ("," on a tie);
// - encoding: UTF-8 when the bytes are valid UTF-8 (a byte order mark is dropped); else Windows-1255
//   when they hold its Hebrew letters (bytes 0xE0 to 0xFA) and no UTF-8 Hebrew; else a problem.
CsvTable readCsvTable(std::string_view bytes);

// Windows-1255 bytes as UTF-8; nothing when a byte is one the code page leaves undefined.
std::optional<std::string> utf8FromWindows1255(std::string_view bytes);

// A spreadsheet's name of a column from 0: A, B, ..., Z, AA, AB, ...
std::string columnLetters(std::size_t column);

}  // namespace chidon::sets
