#include "sets/text_checks.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <set>

#include "hebrew/hebrew_text.h"
#include "sets/game_files.h"

namespace chidon::sets {

namespace {

// The characters a text may bring that the game's font lacks, by kind, each with its fix in words.
enum class Kind { Fine, Points, Quote, Dash, Ellipsis, Invisible, Maqaf, HebrewPunctuation, Control, Other };

bool isPointOrCantillation(char32_t c) {
  // U+05BE maqaf, U+05C0 paseq, U+05C3 sof pasuq and U+05C6 nun hafukha are punctuation, not points.
  return (c >= 0x0591 && c <= 0x05BD) || c == 0x05BF || c == 0x05C1 || c == 0x05C2 || c == 0x05C4 ||
         c == 0x05C5 || c == 0x05C7;
}

// The tests run from the particular to the general: characters with a message of their own are
// caught by code point first, and what remains is looked up in code page 862. A tab (U+0009) falls
// through to Control, as does U+007F, which the first range stops just short of.
Kind kindOf(char32_t c) {
  if (c >= 0x20 && c < 0x7F) return Kind::Fine;  // most of every text: printable ASCII
  if (isPointOrCantillation(c)) return Kind::Points;
  if ((c >= 0x2018 && c <= 0x201F) || c == 0x2032 || c == 0x2033) return Kind::Quote;
  if ((c >= 0x2010 && c <= 0x2015) || c == 0x2212) return Kind::Dash;
  if (c == 0x2026) return Kind::Ellipsis;
  if (c == 0x200B || c == 0x200C || c == 0x200D || c == 0x200E || c == 0x200F || c == 0x061C ||
      (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x2069) || c == 0xFEFF)
    return Kind::Invisible;
  if (c == 0x05BE) return Kind::Maqaf;
  if (c == 0x05F3 || c == 0x05F4) return Kind::HebrewPunctuation;
  if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) return Kind::Control;
  const std::optional<std::uint8_t> byte = hebrew::cp862FromUnicode(c);
  if (!byte || !hebrew::isPrintableCp862(*byte)) return Kind::Other;
  return Kind::Fine;
}

// At least four hexadecimal digits, more when the code point needs them: U+05D0, but U+1F600.
// Eight digits, the most an unsigned of 32 bits gives, still fit the buffer.
std::string codeOf(char32_t c) {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
  return code;
}

// The Hebrew letters that have a final form, both ways.
struct LetterForms {
  char32_t plain;
  char32_t final;
};
constexpr std::array<LetterForms, 5> kFinalForms = {
    {{U'כ', U'ך'}, {U'מ', U'ם'}, {U'נ', U'ן'}, {U'פ', U'ף'}, {U'צ', U'ץ'}}};

// Either form finds the pair, so a caller must compare with plain or final to learn which one it
// had; null means the letter has a single form.
const LetterForms* formsOf(char32_t c) {
  for (const LetterForms& forms : kFinalForms) {
    if (forms.plain == c || forms.final == c) return &forms;
  }
  return nullptr;
}

bool isFinal(char32_t c) {
  const LetterForms* forms = formsOf(c);
  return forms != nullptr && forms->final == c;
}

// The range U+05D0 to U+05EA takes in the five final forms, but no points, maqaf, geresh or
// gershayim, so those end a word.
bool isHebrewLetter(char32_t c) {
  return c >= U'א' && c <= U'ת';
}

// Geresh and gershayim as they are typed: a word that runs up to one is an abbreviation or a foreign
// sound (צ'יפס, צה"ל), whose letters keep the plain form.
bool isGereshLike(char32_t c) {
  return c == U'\'' || c == U'"' || c == 0x05F3 || c == 0x05F4;
}

std::string utf8Of(char32_t c) {
  return hebrew::encodeUtf8(std::u32string(1, c));
}

}  // namespace

// Text that is not UTF-8 returns at once with one problem and an empty text. Otherwise points are
// the one thing removed: typographic quotes, dashes and the rest stay in the text and are
// reported.
CheckedText checkCharacters(std::string_view utf8, MessageId what) {
  CheckedText checked;
  const std::optional<std::u32string> text = hebrew::decodeUtf8(utf8);
  if (!text) {
    checked.problems.push_back(problemAt(0, MessageId::NotUtf8, {}));
    return checked;
  }
  // Each kind is said once for the text; other characters one by one.
  std::array<bool, static_cast<std::size_t>(Kind::Other) + 1> found{};
  // Kept in order of first appearance, so a character that comes five times is reported once,
  // where it first came.
  std::vector<char32_t> others;
  for (const char32_t c : *text) {
    const Kind kind = kindOf(c);
    found[static_cast<std::size_t>(kind)] = true;
    if (kind == Kind::Other && std::find(others.begin(), others.end(), c) == others.end())
      others.push_back(c);
  }
  // Each kind the text holds, said once, in a fixed order.
  constexpr std::pair<Kind, MessageId> kSaid[] = {
      {Kind::Quote, MessageId::TypographicQuotes},
      {Kind::Dash, MessageId::TypographicDashes},
      {Kind::Ellipsis, MessageId::Ellipsis},
      {Kind::Invisible, MessageId::DirectionMarks},
      {Kind::Maqaf, MessageId::Maqaf},
      {Kind::HebrewPunctuation, MessageId::HebrewPunctuation},
      {Kind::Control, MessageId::ControlCharacter},
  };
  if (found[static_cast<std::size_t>(Kind::Points)])
    checked.problems.push_back(problemAt(0, MessageId::PointsRemoved, {}, Severity::Warning));
  // Fine, Points and Other are handled outside this table; a new kind needs an entry here or its
  // characters go unreported.
  for (const auto& [kind, message] : kSaid) {
    if (found[static_cast<std::size_t>(kind)]) checked.problems.push_back(problemAt(0, message, {what}));
  }
  for (const char32_t c : others)
    checked.problems.push_back(problemAt(0, MessageId::OtherCharacter, {what, utf8Of(c), codeOf(c)}));
  // The text without its points: as it came when it has none (valid UTF-8 decodes and encodes to itself).
  if (found[static_cast<std::size_t>(Kind::Points)]) {
    std::u32string kept = *text;
    std::erase_if(kept, [](char32_t c) { return kindOf(c) == Kind::Points; });
    checked.text = hebrew::encodeUtf8(kept);
  } else {
    checked.text = std::string(utf8);
  }
  return checked;
}

std::vector<SetProblem> letterFormWarnings(std::string_view utf8) {
  std::vector<SetProblem> warnings;
  const std::optional<std::u32string> text = hebrew::decodeUtf8(utf8);
  if (!text) return warnings;
  std::set<std::u32string> said;
  for (std::size_t start = 0; start < text->size();) {
    if (!isHebrewLetter((*text)[start])) {
      ++start;
      continue;
    }
    std::size_t end = start;
    while (end < text->size() && isHebrewLetter((*text)[end])) ++end;
    const std::u32string word = text->substr(start, end - start);
    // Looks one character past both ends of the word. In צה"ל the run צה is followed by a double
    // quote, so it counts as an abbreviation.
    const bool abbreviation =
        (start > 0 && isGereshLike((*text)[start - 1])) || (end < text->size() && isGereshLike((*text)[end]));
    start = end;
    // A single letter has no inside or end to judge. The set makes a repeated word warn once.
    if (word.size() < 2 || !said.insert(word).second) continue;
    const std::string shown = hebrew::encodeUtf8(word);
    if (isFinal(word.front())) {
      warnings.push_back(problemAt(0, MessageId::WordBackwards, {shown}, Severity::Warning));
      continue;
    }
    // The search stops before the last letter, where a final form belongs; reaching that position
    // means none was found inside.
    const auto inside = std::find_if(word.begin(), word.end() - 1, isFinal);
    if (inside != word.end() - 1) {
      warnings.push_back(problemAt(0, MessageId::FinalLetterInside,
                                   {shown, utf8Of(*inside), utf8Of(formsOf(*inside)->plain)},
                                   Severity::Warning));
      continue;
    }
    const LetterForms* last = formsOf(word.back());
    // For לחמ the last letter מ is the plain form of a pair, so the warning offers ם. An
    // abbreviation is excused from this test alone, not from the two above.
    if (!abbreviation && last != nullptr && last->plain == word.back()) {
      warnings.push_back(problemAt(0, MessageId::FinalLetterMissing,
                                   {shown, utf8Of(last->plain), utf8Of(last->final)}, Severity::Warning));
    }
  }
  return warnings;
}

// Returns the first trouble found, not all of them. Length is counted on the stored form, where
// code page 862 takes one byte a character, so bytes equal columns; a text of exactly columns
// characters passes.
std::optional<SetProblem> gameTextProblem(std::string_view utf8, MessageId what, int columns) {
  const runtime::Result<std::string> stored = hebrew::toGameText(utf8);
  if (!stored) return problemAt(0, MessageId::NotUtf8, {});
  if (stored->empty()) return problemAt(0, MessageId::TextEmpty, {what});
  if (static_cast<int>(stored->size()) > columns) {
    return problemAt(0, MessageId::TextTooLong, {what, static_cast<int>(stored->size()), columns});
  }
  // An answer is stored after its mark, so only the others' own first character matters here.
  const std::string field = what == MessageId::TheAnswer ? "-" + *stored : *stored;
  switch (fieldTrouble(field)) {
    case FieldTrouble::None:
      break;
    case FieldTrouble::CommaAndQuote:
      return problemAt(0, MessageId::CommaAndQuote, {what});
    case FieldTrouble::StartsWithQuote:
      return problemAt(0, MessageId::StartsWithQuote, {what});
    case FieldTrouble::StartsWithBlank:
      return problemAt(0, MessageId::StartsWithBlank, {what});
  }
  return std::nullopt;
}

std::vector<SetProblem> checkText(std::string_view utf8, MessageId what, int columns, std::string& cleaned) {
  CheckedText checked = checkCharacters(utf8, what);
  cleaned = checked.text;
  std::vector<SetProblem> problems = std::move(checked.problems);
  // Taken before the limits are checked: a text that failed to decode comes back empty, and would
  // otherwise be reported as empty too.
  const bool charactersPass = !hasProblem(problems);
  for (SetProblem& warning : letterFormWarnings(cleaned)) problems.push_back(std::move(warning));
  if (charactersPass && columns > 0) {
    if (std::optional<SetProblem> limit = gameTextProblem(cleaned, what, columns)) problems.push_back(*limit);
  }
  return problems;
}

// Overwrites the line and question of all the problems given, so those of different lines must be
// stamped separately, before they are joined.
std::vector<SetProblem> atLine(std::vector<SetProblem> problems, int line, int question) {
  for (SetProblem& each : problems) {
    each.line = line;
    each.question = question;
  }
  return problems;
}

}  // namespace chidon::sets
