#include "show.h"

#include <algorithm>
#include <cctype>

#include "game_files.h"
#include "hebrew_text.h"
#include "picgen/map_projection.h"
#include "question_source.h"
#include "topics.h"

namespace datatools {

namespace {

// A map file by its name (a map topic's stem), or else by the shape of its first line: text, two
// numbers, four answers.
bool looksLikeMapFile(const std::filesystem::path& path, const std::vector<runtime::Field>& fields) {
  std::string stem = path.stem().string();
  std::transform(stem.begin(), stem.end(), stem.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const TopicFile& topic : kTopicFiles) {
    if (topic.map && stem == topic.stem) return true;
  }
  const std::vector<int> perLine = fieldsPerLine(fields);
  return !perLine.empty() && perLine[0] == fieldsPerQuestion(RoundKind::Map) &&
         integerOfField(fields[1].text) && integerOfField(fields[2].text);
}

std::string answerText(const std::string& field, char& mark) {
  mark = field.empty() ? '-' : field[0];
  return hebrew::fromGameText(field.empty() ? field : field.substr(1));
}

}  // namespace

runtime::Result<std::string> showQuestionFile(const std::filesystem::path& path) {
  const runtime::Result<std::vector<runtime::Field>> read = readGameFile(path);
  if (!read) return runtime::fail(read.error());
  const std::vector<runtime::Field>& fields = *read;
  const bool map = looksLikeMapFile(path, fields);
  const auto perQuestion =
      static_cast<std::size_t>(fieldsPerQuestion(map ? RoundKind::Map : RoundKind::Text));

  std::vector<SourceQuestion> questions;
  for (std::size_t first = 0; first + perQuestion <= fields.size(); first += perQuestion) {
    SourceQuestion question;
    question.text = hebrew::fromGameText(fields[first].text);
    std::size_t next = first + 1;
    if (map) {
      const mapprojection::Pixel pixel{integerOfField(fields[next].text).value_or(0),
                                       integerOfField(fields[next + 1].text).value_or(0)};
      const mapprojection::LatLon place = mapprojection::pixelCentre(pixel);
      question.place = Place{place.latitude, place.longitude};
      next += 2;
    }
    for (std::size_t k = 0; k < 4; ++k)
      question.answers[k] = answerText(fields[next + k].text, question.marks[k]);
    questions.push_back(std::move(question));
  }
  std::string out = formatQuestionSource(questions);
  const std::size_t rest = fields.size() % perQuestion;
  if (rest != 0) out += "\n# the file ends inside a question: " + std::to_string(rest) + " more fields\n";
  return out;
}

}  // namespace datatools
