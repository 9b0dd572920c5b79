#include "sets/source_conversion.h"

#include <array>

#include "game/instructions.h"
#include "hebrew/hebrew_text.h"
#include "sets/game_files.h"
#include "sets/map_projection.h"
#include "sets/question_source.h"

namespace chidon::sets {

namespace {

// A text as a field of the game's file, after its mark for an answer; or why it cannot be one.
runtime::Result<std::string> gameField(const std::string& utf8, std::string_view mark = {}) {
  const runtime::Result<std::string> text = hebrew::toGameText(utf8);
  if (!text) return runtime::fail("the text " + text.error());
  return fieldForGame(std::string(mark) + *text);
}

// The viewer writes each line of the instructions in its colour (instructionLineColour). These three
// stand below 3:1 against the black screen, so the lines that fall on them stay empty.
struct DarkColour {
  int colour;
  std::string_view name;
};
constexpr std::array<DarkColour, 3> kDarkColours = {{{1, "dark blue"}, {4, "dark red"}, {8, "dark grey"}}};

const DarkColour* darkColourOfLine(std::size_t line) {
  const int colour = instructionLineColour(static_cast<int>(line));
  for (const DarkColour& dark : kDarkColours) {
    if (dark.colour == colour) return &dark;
  }
  return nullptr;
}

}  // namespace

GameFileBytes questionFileBytes(std::string_view content, const TopicFile& topic) {
  GameFileBytes made;
  const QuestionSource source = parseQuestionSource(content, topic);
  made.problems = source.problems;
  if (!made.problems.empty()) return made;

  for (std::size_t n = 0; n < source.questions.size(); ++n) {
    const SourceQuestion& question = source.questions[n];
    const auto problem = [&](int line, const std::string& message) {
      made.problems.push_back(std::to_string(line) + ": question " + std::to_string(n + 1) + ": " + message);
    };
    const auto field = [&](int line, const std::string& utf8, std::string_view mark = {}) {
      const runtime::Result<std::string> text = gameField(utf8, mark);
      if (!text) problem(line, text.error());
      return text ? *text : std::string();
    };
    std::vector<std::string> fields = {field(question.line, question.text)};
    if (question.place) {
      const MapPixel pixel = toPixel(question.place->latitude, question.place->longitude);
      if (!insideMap(pixel)) {
        problem(question.line, "the place lies off the map (pixel " + std::to_string(pixel.x) + ", " +
                                   std::to_string(pixel.y) + ")");
        continue;
      }
      fields.push_back(std::to_string(pixel.x));
      fields.push_back(std::to_string(pixel.y));
    }
    for (std::size_t k = 0; k < 4; ++k) {
      fields.push_back(
          field(question.answerLines[k], question.answers[k], std::string_view(&question.marks[k], 1)));
    }
    made.bytes += lineForGame(fields);
  }
  if (!made.problems.empty()) made.bytes.clear();
  return made;
}

GameFileBytes instructionsBytes(std::string_view content) {
  GameFileBytes made;
  std::vector<std::string> lines = sourceLines(content);
  // Empty lines at the end would not show: the viewer stops at the last field with text.
  while (!lines.empty() && lines.back().find_first_not_of(" \t") == std::string::npos) lines.pop_back();
  const auto problem = [&](std::size_t line, const std::string& message) {
    made.problems.push_back(std::to_string(line) + ": " + message);
  };
  if (lines.empty()) problem(1, "the instructions are empty");
  if (static_cast<int>(lines.size()) > kInstructionLines) {
    problem(lines.size(), "has " + std::to_string(lines.size()) + " lines; the viewer shows " +
                              std::to_string(kInstructionLines) + " without scrolling");
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string line = lines[i];
    line.erase(line.find_last_not_of(" \t") + 1);
    if (line.empty()) {
      made.bytes += lineForGame({""});
      continue;
    }
    if (const DarkColour* dark = darkColourOfLine(i + 1)) {
      problem(i + 1, "the viewer shows this line in " + std::string(dark->name) + " (text colour " +
                         std::to_string(dark->colour) + "), hard to read on black; leave it empty");
      continue;
    }
    const runtime::Result<std::string> stored = hebrew::toGameText(line);
    if (!stored) {
      problem(i + 1, "the line " + stored.error());
      continue;
    }
    if (static_cast<int>(stored->size()) > kInstructionSourceColumns) {
      problem(i + 1, "the line has " + std::to_string(stored->size()) + " characters; at most " +
                         std::to_string(kInstructionSourceColumns));
      continue;
    }
    // Each line stands at the right, as Hebrew reads: the blanks before it survive the game's reader
    // only inside quotes, and a quoted field ends at its first double quote.
    if (stored->find('"') != std::string::npos) {
      problem(i + 1,
              "the line holds a double quote, which a right-aligned line cannot; write the "
              "abbreviation out");
      continue;
    }
    const std::string padding(static_cast<std::size_t>(kInstructionSourceColumns) - stored->size(), ' ');
    made.bytes += lineForGame({"\"" + padding + *stored + "\""});
  }
  if (!made.problems.empty()) made.bytes.clear();
  return made;
}

}  // namespace chidon::sets
