/*
 * Turns a game question file back into source text. showQuestionFile reads the file into a flat
 * list of fields, decides whether it is a map file, has holdsQuestions check the list, and then
 * cuts it into questions for formatQuestionSource. The check has to come before the cutting, which
 * indexes fields and dereferences numbers without testing them again.
 */
#include "show.h"

#include "hebrew/hebrew_text.h"
#include "runtime/ascii.h"
#include "runtime/output/quote.h"
#include "sets/counted.h"
#include "sets/game_files.h"
#include "sets/map_projection.h"
#include "sets/question_source.h"
#include "sets/topic_files.h"

namespace chidon::data {

namespace {

// A map file by its name (a map topic's stem), or else by the shape of its first line: text, two
// numbers, four answers.
bool looksLikeMapFile(const std::filesystem::path& path, const std::vector<runtime::Field>& fields) {
  // The name is tried first, so a known map file with a broken first line is still measured as a
  // map file. Lowering the case lets SITES match a stem of "sites".
  const std::string stem = runtime::asciiLowered(path.stem().string());
  for (const sets::TopicFile& topic : sets::kTopicFiles) {
    if (topic.map && stem == topic.stem) return true;
  }
  const std::vector<int> perLine = sets::fieldsPerLine(fields);
  // The count is compared first, so fields[1] and fields[2] are known to exist when they are read.
  return !perLine.empty() && perLine[0] == fieldsPerQuestion(RoundKind::Map) &&
         sets::integerOfField(fields[1].text) && sets::integerOfField(fields[2].text);
}

// Whether the fields are questions of the game's files, one a line, so that what show prints is the
// file's and nothing made up from a file of another kind (a picture, a broken line).
runtime::Result<void> holdsQuestions(const std::vector<runtime::Field>& fields, int perQuestion, bool map) {
  if (fields.empty()) return runtime::fail("it holds no question");
  for (const runtime::Field& field : fields) {
    // Bytes are checked ahead of the field counts, so a binary file is reported by its first
    // unprintable byte and not by a puzzling number of fields.
    if (const std::optional<std::string> unshown = sets::unprintableByte(field.text))
      return runtime::fail("line " + std::to_string(field.line) + ": " + *unshown);
  }
  const std::vector<int> perLine = sets::fieldsPerLine(fields);
  for (std::size_t line = 0; line < perLine.size(); ++line) {
    if (perLine[line] != perQuestion) {
      return runtime::fail("line " + std::to_string(line + 1) + ": " + sets::counted(perLine[line], "field") +
                           "; a question has " + std::to_string(perQuestion));
    }
  }
  // Text files skip this loop because map is part of its condition. The line check above makes
  // each question start at a multiple of perQuestion: with seven fields, places are at 1 and 2,
  // then 8 and 9.
  for (std::size_t first = 0; map && first < fields.size(); first += static_cast<std::size_t>(perQuestion)) {
    for (const std::size_t place : {first + 1, first + 2}) {
      if (!sets::integerOfField(fields[place].text)) {
        return runtime::fail("line " + std::to_string(fields[place].line) + ": \"" + fields[place].text +
                             "\" is not a whole number, the place's " + (place == first + 1 ? "x" : "y"));
      }
    }
  }
  return {};
}

std::string answerText(const std::string& field, char& mark) {
  // The first byte of an answer field is its mark and the rest its text, so five bytes give one of
  // mark and four of text. An empty field gets '-' and empty text; substr(1) on it would throw.
  mark = field.empty() ? '-' : field[0];
  return hebrew::fromGameText(field.empty() ? field : field.substr(1));
}

}  // namespace

runtime::Result<std::string> showQuestionFile(const std::filesystem::path& path) {
  const runtime::Result<std::vector<runtime::Field>> read = sets::readGameFile(path);
  if (!read) return runtime::fail(read.error());
  const std::vector<runtime::Field>& fields = *read;
  const bool map = looksLikeMapFile(path, fields);
  const int fieldsOfOne = fieldsPerQuestion(map ? RoundKind::Map : RoundKind::Text);
  if (const runtime::Result<void> questions = holdsQuestions(fields, fieldsOfOne, map); !questions)
    return runtime::fail(runtime::escaped(path.string()) + ": not a question file: " + questions.error());
  const auto perQuestion = static_cast<std::size_t>(fieldsOfOne);

  std::vector<sets::SourceQuestion> questions;
  for (std::size_t first = 0; first + perQuestion <= fields.size(); first += perQuestion) {
    sets::SourceQuestion question;
    question.text = hebrew::fromGameText(fields[first].text);
    // next is the first field not yet used. In a text question the answers are fields 1 to 4; in a
    // map question x and y come first and push them to 3 to 6.
    std::size_t next = first + 1;
    if (map) {
      // Dereferenced untested because holdsQuestions has already refused a map file whose x or y
      // is no whole number.
      const sets::MapPixel pixel{*sets::integerOfField(fields[next].text),
                                 *sets::integerOfField(fields[next + 1].text)};
      const sets::LatLon place = sets::pixelCentre(pixel);
      question.place = sets::Place{place.latitude, place.longitude};
      next += 2;
    }
    for (std::size_t k = 0; k < 4; ++k)
      question.answers[k] = answerText(fields[next + k].text, question.marks[k]);
    questions.push_back(std::move(question));
  }
  return sets::formatQuestionSource(questions);
}

}  // namespace chidon::data
