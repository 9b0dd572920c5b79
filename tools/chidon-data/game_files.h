#pragma once
// The game's text files field by field: writing them the way the game reads them, and reading them
// with the game's rules (comma or line end ends a field, leading blanks skipped, a field that begins
// with a double quote runs to the closing quote, Ctrl-Z ends the file), keeping line numbers for
// reports.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace datatools {

// One field for a file of the game, quoted when it holds a comma. Nothing when the game's reader
// could not give it back as it is; problem then says why.
std::optional<std::string> fieldForGame(std::string_view cp862, std::string& problem);
// One line of fields, ending in CR LF.
std::string lineForGame(const std::vector<std::string>& fields);

struct GameField {
  std::string text;  // the bytes the game's reader returns
  int line = 0;      // counted from 1
  bool quoted = false;
  bool unclosedQuote = false;  // the quote runs to the line end
  bool droppedText = false;    // bytes after the closing quote, which the reader drops
};

std::vector<GameField> readGameFields(std::string_view bytes);
// Fields per line, for files that keep one record a line (empty lines count as one empty field).
std::vector<int> fieldsPerLine(const std::vector<GameField>& fields);

// TextFile::readInteger's reading: a sign, digits, the first fraction digit rounds.
std::optional<int> integerOfField(std::string_view text);

}  // namespace datatools
