#include "sets/source_conversion.h"

#include <array>

#include "game/instructions.h"
#include "hebrew/hebrew_text.h"
#include "sets/game_files.h"
#include "sets/map_projection.h"
#include "sets/source_lines.h"
#include "sets/text_checks.h"

namespace chidon::sets {

namespace {

// A checked text as a field of the game's file, after its mark for an answer.
std::string gameField(const std::string& utf8, std::string_view mark = {}) {
  const runtime::Result<std::string> text = hebrew::toGameText(utf8);
  const runtime::Result<std::string> field = fieldForGame(std::string(mark) + (text ? *text : std::string()));
  return field ? *field : std::string();
}

// The viewer writes each line of the instructions in its colour (instructionLineColour). These three
// stand below 3:1 against the black screen, so the lines that fall on them stay empty.
struct DarkColour {
  int colour;
  MessageId name;
};
constexpr std::array<DarkColour, 3> kDarkColours = {
    {{1, MessageId::DarkBlue}, {4, MessageId::DarkRed}, {8, MessageId::DarkGrey}}};

const DarkColour* darkColourOfRow(int row) {
  const int colour = instructionLineColour(row);
  for (const DarkColour& dark : kDarkColours) {
    if (dark.colour == colour) return &dark;
  }
  return nullptr;
}

// Code page 862's no-break space, which the font draws blank and the game's reader does not skip.
constexpr char kNoBreakSpace = '\xFF';

// One line of the instructions as the row of the file that shows it at the right edge, as Hebrew reads;
// its problems and warnings join problems. The blanks that set it there survive the game's reader only
// inside quotes, and a quoted field ends at its first double quote: a line that holds one is set there
// by no-break spaces instead, and can then hold no comma.
std::string instructionRow(int line, const std::string& text, std::vector<SetProblem>& problems) {
  std::string cleaned;
  std::vector<SetProblem> found = atLine(checkText(text, MessageId::TheLine, 0, cleaned), line);
  const bool ok = !hasProblem(found);
  problems.insert(problems.end(), found.begin(), found.end());
  if (!ok) return {};
  const runtime::Result<std::string> stored = hebrew::toGameText(cleaned);
  if (!stored) return {};
  if (static_cast<int>(stored->size()) > kInstructionSourceColumns) {
    problems.push_back(problemAt(line, MessageId::InstructionLineTooLong,
                                 {static_cast<int>(stored->size()), kInstructionSourceColumns}));
    return {};
  }
  const std::size_t padding = static_cast<std::size_t>(kInstructionSourceColumns) - stored->size();
  if (stored->find('"') == std::string::npos) return "\"" + std::string(padding, ' ') + *stored + "\"";
  std::string row = std::string(padding, kNoBreakSpace) + *stored;
  if (row.find(',') != std::string::npos) {
    problems.push_back(problemAt(line, MessageId::CommaAndQuote, {MessageId::TheLine}));
    return {};
  }
  if (row.front() == '"') {
    problems.push_back(problemAt(line, MessageId::StartsWithQuote, {MessageId::TheLine}));
    return {};
  }
  return row;
}

// The rows that show a line readably, from 1.
std::vector<int> readableRows() {
  std::vector<int> rows;
  for (int row = 1; row <= kInstructionLines; ++row) {
    if (darkColourOfRow(row) == nullptr) rows.push_back(row);
  }
  return rows;
}

GameFileBytes finished(GameFileBytes made) {
  sortByLine(made.problems);
  if (hasProblem(made.problems)) made.bytes.clear();
  return made;
}

}  // namespace

std::string questionFileOf(const std::vector<SourceQuestion>& questions) {
  std::string bytes;
  for (const SourceQuestion& question : questions) {
    std::vector<std::string> fields = {gameField(question.text)};
    if (question.place) {
      const MapPixel pixel = toPixel(question.place->latitude, question.place->longitude);
      fields.push_back(std::to_string(pixel.x));
      fields.push_back(std::to_string(pixel.y));
    }
    for (std::size_t k = 0; k < 4; ++k)
      fields.push_back(gameField(question.answers[k], std::string_view(&question.marks[k], 1)));
    bytes += lineForGame(fields);
  }
  return bytes;
}

GameFileBytes questionFileBytes(std::string_view content, const TopicFile& topic) {
  const QuestionSource source = parseQuestionSource(content, topic);
  GameFileBytes made;
  made.problems = source.problems;
  if (!hasProblem(made.problems)) made.bytes = questionFileOf(source.questions);
  return made;
}

GameFileBytes instructionsBytes(std::string_view content) {
  GameFileBytes made;
  std::vector<std::string> lines = sourceLines(content);
  // Empty lines at the end would not show: the viewer stops at the last field with text.
  while (!lines.empty() && isBlankLine(lines.back())) lines.pop_back();
  if (lines.empty()) made.problems.push_back(problemAt(1, MessageId::InstructionsEmpty));
  if (static_cast<int>(lines.size()) > kInstructionLines) {
    made.problems.push_back(problemAt(static_cast<int>(lines.size()), MessageId::InstructionsTooLong,
                                      {static_cast<int>(lines.size()), kInstructionLines}));
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int row = static_cast<int>(i + 1);
    if (isBlankLine(lines[i])) {
      made.bytes += lineForGame({""});
      continue;
    }
    if (const DarkColour* dark = darkColourOfRow(row)) {
      made.problems.push_back(problemAt(row, MessageId::InstructionDarkLine, {dark->name, dark->colour}));
      continue;
    }
    made.bytes += lineForGame({instructionRow(row, lines[i], made.problems)});
  }
  return finished(std::move(made));
}

bool isDarkInstructionRow(int row) {
  return darkColourOfRow(row) != nullptr;
}

int readableInstructionRows() {
  return static_cast<int>(readableRows().size());
}

GameFileBytes placedInstructionsBytes(const std::vector<SourceLine>& source) {
  GameFileBytes made;
  std::vector<SourceLine> lines = source;
  while (!lines.empty() && isBlankLine(lines.back().text)) lines.pop_back();
  const std::vector<int> rows = readableRows();
  if (lines.empty()) {
    made.problems.push_back(
        problemAt(source.empty() ? 0 : source.front().number, MessageId::InstructionsEmpty));
  } else if (lines.size() > rows.size()) {
    made.problems.push_back(problemAt(lines[rows.size()].number, MessageId::InstructionsTooLong,
                                      {static_cast<int>(lines.size()), static_cast<int>(rows.size())}));
  }
  int row = 0;
  for (std::size_t i = 0; i < lines.size() && i < rows.size(); ++i) {
    for (++row; row < rows[i]; ++row) made.bytes += lineForGame({""});
    made.bytes += lineForGame({isBlankLine(lines[i].text)
                                   ? std::string()
                                   : instructionRow(lines[i].number, lines[i].text, made.problems)});
  }
  return finished(std::move(made));
}

}  // namespace chidon::sets
