/*
 * Reads the table of texts and the table of topics, converts their texts to the game's bytes and
 * turns the rows into C++ source. Both readers take a line through the same steps: split off the
 * quoted text, check the words before it, convert the text, refuse a name already used; they stop
 * at the first problem. checkBytes instead compares the converted rows with a separate record and
 * gathers its problems in a list. The source writers paste names in without escaping them, so they
 * depend on the checks made in the readers.
 */
#include "text_table.h"

#include <charconv>
#include <map>
#include <optional>
#include <utility>

#include "hebrew/hebrew_text.h"

namespace chidon::textgen {

namespace {

using runtime::fail;

struct SourceLine {
  int number = 0;
  std::string text;  // without its line end
};

// The lines that say something: no blank lines, no comments; CR LF taken as LF, a leading BOM dropped.
std::vector<SourceLine> meaningfulLines(std::string_view content) {
  // An editor may put this mark before the first line, where it would otherwise become part of the
  // first name.
  if (content.starts_with("\xEF\xBB\xBF")) content.remove_prefix(3);
  std::vector<SourceLine> lines;
  int number = 0;
  while (!content.empty()) {
    const std::size_t end = content.find('\n');
    std::string_view line = content.substr(0, end);
    // The last line may lack its LF; emptying content then ends the loop. A final LF does not
    // produce an extra empty line.
    content = end == std::string_view::npos ? std::string_view{} : content.substr(end + 1);
    // Skipped lines are counted too, so that messages give the number an editor shows.
    ++number;
    if (line.ends_with('\r')) line.remove_suffix(1);
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || line[first] == '#') continue;
    // Leading blanks stay in the text, because readTopics refuses a line that begins with one.
    lines.push_back({number, std::string(line)});
  }
  return lines;
}

std::string where(std::string_view file, int line) {
  return std::string(file) + ":" + std::to_string(line) + ": ";
}

struct QuotedLine {
  std::vector<std::string> words;  // the blank-separated words before the text
  std::string text;                // between the first and the last double quote
};

// Cuts at the first and the last quote of the line, so quotes inside the text need no escape: a "x
// "y" z" gives the word a and the text x "y" z. A backslash is an ordinary character here. An
// empty text passes this step.
runtime::Result<QuotedLine> splitQuoted(const SourceLine& line, std::string_view file,
                                        std::string_view shape) {
  const std::size_t open = line.text.find('"');
  const std::size_t close = line.text.rfind('"');
  if (open == std::string::npos)
    return fail(where(file, line.number) + "no text in double quotes; " + std::string(shape));
  // With a single quote in the line, both searches find the same one.
  if (close == open) return fail(where(file, line.number) + "the text's closing double quote is missing");
  if (line.text.find_first_not_of(" \t", close + 1) != std::string::npos) {
    return fail(where(file, line.number) + "something follows the text's closing double quote");
  }
  QuotedLine quoted;
  quoted.text = line.text.substr(open + 1, close - open - 1);
  const std::string_view head = std::string_view(line.text).substr(0, open);
  std::size_t at = 0;
  while ((at = head.find_first_not_of(" \t", at)) != std::string_view::npos) {
    const std::size_t end = head.find_first_of(" \t", at);
    // When no blank follows, end is npos: the word takes the rest of the head, and the next search
    // from npos finds nothing and ends the loop.
    quoted.words.emplace_back(head.substr(at, end == std::string_view::npos ? end : end - at));
    at = end;
  }
  return quoted;
}

// Written out in ASCII ranges, so the answer does not depend on the locale. textsSource uses such
// a name as an identifier, which may not start with a digit.
bool isCppName(std::string_view name) {
  if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
  for (const char c : name) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
      return false;
  }
  return true;
}

// Stems name files on every system and are read by the build as they stand.
bool isStem(std::string_view stem) {
  if (stem.empty()) return false;
  for (const char c : stem) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

// Takes the word whole or not at all. from_chars skips no blanks and takes no plus sign; 12a is
// refused because end stops before the a, and a number too large for int comes back as an error
// status. Both bounds are allowed values.
std::optional<int> wholeNumber(std::string_view word, int lowest, int highest) {
  int value = 0;
  const auto [end, status] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (word.empty() || status != std::errc() || end != word.data() + word.size()) return std::nullopt;
  if (value < lowest || value > highest) return std::nullopt;
  return value;
}

runtime::Result<TableText> tableText(const SourceLine& line, std::string name, std::string utf8,
                                     std::string_view file) {
  // Converted while the line number is at hand, so a text that cannot be converted is reported
  // where it stands. The UTF-8 form is kept beside the bytes for the comment in the generated
  // source.
  runtime::Result<std::string> bytes = hebrew::toGameText(utf8);
  if (!bytes) return fail(where(file, line.number) + name + ": the text " + bytes.error());
  return TableText{line.number, std::move(name), std::move(utf8), std::move(*bytes)};
}

// Names are unique within a table; the first use of each is remembered for the message.
runtime::Result<void> firstUse(std::map<std::string, int>& seen, const TableText& text,
                               std::string_view file) {
  // emplace leaves an existing entry as it is, so before still holds the line of the first use.
  const auto [before, fresh] = seen.emplace(text.name, text.line);
  if (!fresh) {
    return fail(where(file, text.line) + text.name + " is given twice (first on line " +
                std::to_string(before->second) + ")");
  }
  return {};
}

std::string hexOf(std::string_view bytes) {
  static constexpr std::string_view kDigits = "0123456789abcdef";
  std::string hex;
  for (const char c : bytes) {
    // A plain char may be negative from 0x80 up, and its shifted value would then index outside
    // the digits. As unsigned, 0xE0 gives e and 0.
    const auto byte = static_cast<unsigned char>(c);
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0x0F];
  }
  return hex;
}

// Lowercase only, as hexOf writes it, because checkBytes compares the two as strings. Two digits
// make a byte, so an odd length is refused.
bool isHex(std::string_view text) {
  if (text.empty() || text.size() % 2 != 0) return false;
  for (const char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

std::string header(std::string_view tableFile) {
  return "// Written by chidon-textgen from " + std::string(tableFile) + "; edit that file, not this one.\n";
}

// The text as written, quoted, so that no character of it can end or continue the comment.
std::string asWritten(const TableText& text) {
  return "  // \"" + text.utf8 + "\"\n";
}

}  // namespace

runtime::Result<std::vector<TableText>> readTexts(std::string_view content, std::string_view file) {
  std::vector<TableText> texts;
  std::map<std::string, int> seen;
  for (const SourceLine& line : meaningfulLines(content)) {
    runtime::Result<QuotedLine> quoted =
        splitQuoted(line, file, "a text is a name and the text in double quotes");
    if (!quoted) return fail(quoted.error());
    // Exactly one word: none leaves the text without a name, and two would leave a word unused.
    if (quoted->words.size() != 1 || !isCppName(quoted->words[0])) {
      return fail(where(file, line.number) +
                  "a text needs one name before it, made of letters, digits and _");
    }
    runtime::Result<TableText> text = tableText(line, quoted->words[0], quoted->text, file);
    if (!text) return fail(text.error());
    if (const runtime::Result<void> unique = firstUse(seen, *text, file); !unique)
      return fail(unique.error());
    texts.push_back(std::move(*text));
  }
  // A table without any text is a valid, empty result here, unlike in readTopics.
  return texts;
}

runtime::Result<std::vector<TopicRow>> readTopics(std::string_view content, std::string_view file) {
  std::vector<TopicRow> topics;
  std::map<std::string, int> seen;
  for (const SourceLine& line : meaningfulLines(content)) {
    const std::string at = where(file, line.number);
    runtime::Result<QuotedLine> quoted = splitQuoted(
        line, file, "a topic is its stem, questions, round, colour and its name in double quotes");
    if (!quoted) return fail(quoted.error());
    const std::vector<std::string>& words = quoted->words;
    // The data build reads the stems too, as the first word of a line.
    if (line.text[0] == ' ' || line.text[0] == '\t') return fail(at + "a topic's line starts with its stem");
    if (words.size() != 4) {
      return fail(at + "a topic is its stem, questions, round and colour, then its name in double quotes (" +
                  std::to_string(words.size()) + " words before the name)");
    }
    // Besides naming a file, the stem goes between quotes in topicsSource as it stands; letters
    // and digits need no escaping there.
    if (!isStem(words[0]))
      return fail(at + "the stem \"" + words[0] + "\" is not lowercase letters and digits");
    const std::optional<int> count = wholeNumber(words[1], 1, 32767);
    if (!count)
      return fail(at + words[0] + ": the question count \"" + words[1] + "\" is not a number 1 to 32767");
    if (words[2] != "text" && words[2] != "map") {
      return fail(at + words[0] + ": the round \"" + words[2] + "\" is neither text nor map");
    }
    const std::optional<int> colour = wholeNumber(words[3], 0, 255);
    if (!colour) return fail(at + words[0] + ": the colour \"" + words[3] + "\" is not a number 0 to 255");
    // The stem serves as the text's name, so firstUse keeps stems unique and checkBytes finds a
    // topic's record by its stem.
    runtime::Result<TableText> name = tableText(line, words[0], quoted->text, file);
    if (!name) return fail(name.error());
    if (const runtime::Result<void> unique = firstUse(seen, *name, file); !unique)
      return fail(unique.error());
    // The round was checked above to be text or map, so one bool holds the choice.
    topics.push_back({std::move(*name), *count, words[2] == "map", *colour});
  }
  if (topics.empty()) return fail(std::string(file) + ": holds no topic");
  return topics;
}

// Goes through the records and not the texts: a text without a record raises no problem, while a
// record without a text does. Each faulty line adds one problem and the loop moves on, so one run
// shows them together; an empty list means agreement.
std::vector<std::string> checkBytes(const std::vector<TableText>& texts, std::string_view checkContent,
                                    std::string_view checkFile, std::string_view tableFile) {
  std::vector<std::string> problems;
  std::map<std::string, int> recorded;
  for (const SourceLine& line : meaningfulLines(checkContent)) {
    const std::string at = where(checkFile, line.number);
    const std::size_t nameStart = line.text.find_first_not_of(" \t");
    const std::size_t nameEnd = line.text.find_first_of(" \t", nameStart);
    // For a line with a name alone, nameEnd is npos, and a search from there gives npos again,
    // which the test below reports.
    const std::size_t hexStart = line.text.find_first_not_of(" \t", nameEnd);
    const std::size_t hexEnd =
        hexStart == std::string::npos ? hexStart : line.text.find_first_of(" \t", hexStart);
    if (hexStart == std::string::npos ||
        (hexEnd != std::string::npos && line.text.find_first_not_of(" \t", hexEnd) != std::string::npos)) {
      problems.push_back(at + "a record is a name and its bytes in hex");
      continue;
    }
    const std::string name = line.text.substr(nameStart, nameEnd - nameStart);
    const std::string hex =
        line.text.substr(hexStart, hexEnd == std::string::npos ? hexEnd : hexEnd - hexStart);
    if (!isHex(hex)) {
      std::string problem = at + name;
      problem += ": \"" + hex + "\" is not bytes in lowercase hex";
      problems.push_back(std::move(problem));
      continue;
    }
    // Reached only by well-formed records, so a line refused above does not count as the first use
    // of its name.
    if (const auto [before, fresh] = recorded.emplace(name, line.number); !fresh) {
      problems.push_back(at + name + " is recorded twice (first on line " + std::to_string(before->second) +
                         ")");
      continue;
    }
    const TableText* text = nullptr;
    for (const TableText& candidate : texts) {
      // The readers keep names unique, so at most one candidate matches and the loop need not stop
      // early.
      if (candidate.name == name) text = &candidate;
    }
    if (text == nullptr) {
      problems.push_back(at + name + " is recorded, but " + std::string(tableFile) +
                         " has no text of that name");
      continue;
    }
    const std::string gives = hexOf(text->gameBytes);
    // The message names both places, the table's line and the record's, since either may be the
    // one to change.
    if (gives != hex) {
      std::string problem = where(tableFile, text->line) + name + " gives the bytes ";
      problem += gives;
      problem += ", but " + std::string(checkFile) + " line " + std::to_string(line.number) + " records ";
      problem += hex;
      problems.push_back(std::move(problem));
    }
  }
  return problems;
}

// Gives a quoted literal of pure printable ASCII, so the generated source does not depend on the
// compiler's character set for these bytes. Bytes E0 41 42 become "\xE0" "AB", which the compiler
// joins into one string again.
std::string cppLiteral(std::string_view bytes) {
  static constexpr std::string_view kDigits = "0123456789ABCDEF";
  const auto isHexDigit = [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
  };
  std::string literal = "\"";
  bool afterEscape = false;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    // Control characters, 0x7F and the bytes above it are written as escapes; the rest stand as
    // themselves.
    if (byte < 0x20 || byte >= 0x7F) {
      literal += "\\x";
      literal += kDigits[byte >> 4];
      literal += kDigits[byte & 0x0F];
      afterEscape = true;
      continue;
    }
    // A hex escape would swallow a hex digit that follows it: the literal is closed and opened again.
    if (afterEscape && isHexDigit(c)) literal += "\" \"";
    if (c == '"' || c == '\\') literal += '\\';
    literal += c;
    afterEscape = false;
  }
  return literal + "\"";
}

std::string textsSource(const std::vector<TableText>& texts, std::string_view tableFile) {
  std::string out = header(tableFile);
  for (const TableText& text : texts) {
    // asWritten supplies the end of the line, so the comment has to come last.
    out += "inline constexpr std::string_view " + text.name + " = " + cppLiteral(text.gameBytes) + ";" +
           asWritten(text);
  }
  return out;
}

std::string topicsSource(const std::vector<TopicRow>& topics, std::string_view tableFile) {
  std::string out = header(tableFile);
  for (const TopicRow& topic : topics) {
    // Rows are written bare, each with a comma after it, to stand inside a list that the including
    // code opens and closes. C++ wants designated initializers in the order the members are
    // declared, so a change of that order in the struct must be followed here.
    out += "{.fileStem = \"" + topic.name.name +
           "\", .questionCount = " + std::to_string(topic.questionCount) +
           ", .round = " + (topic.map ? "RoundKind::Map" : "RoundKind::Text") +
           ", .menuColour = " + std::to_string(topic.menuColour) +
           ", .menuText = " + cppLiteral(topic.name.gameBytes) + "}," + asWritten(topic.name);
  }
  return out;
}

}  // namespace chidon::textgen
