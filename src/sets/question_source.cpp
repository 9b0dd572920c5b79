#include "sets/question_source.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "hebrew/hebrew_text.h"
#include "sets/counted.h"
#include "sets/game_files.h"

namespace chidon::sets {

namespace {

bool isBlankLine(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

std::string trimRight(std::string_view text) {
  const std::size_t end = text.find_last_not_of(" \t");
  return std::string(end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1));
}

// "mark blank text": the text, or nothing when the line does not have that form.
std::optional<std::string> afterMark(std::string_view line) {
  if (line.size() < 2 || line[1] != ' ') return std::nullopt;
  return std::string(line.substr(2));
}

std::optional<Place> parsePlace(std::string_view text) {
  const std::string copy(text);
  char* end = nullptr;
  const double latitude = std::strtod(copy.c_str(), &end);
  if (end == copy.c_str()) return std::nullopt;
  while (*end == ' ') ++end;
  if (*end != ',') return std::nullopt;
  const char* start = end + 1;
  const double longitude = std::strtod(start, &end);
  if (end == start) return std::nullopt;
  while (*end == ' ') ++end;
  if (*end != '\0' || !std::isfinite(latitude) || !std::isfinite(longitude)) return std::nullopt;
  return Place{latitude, longitude};
}

class BlockReader {
 public:
  BlockReader(const TopicFile& topic, QuestionSource& out) : topic_(topic), out_(out) {}

  void read(const std::vector<std::pair<int, std::string>>& lines) {
    SourceQuestion question;
    question.line = lines.front().first;
    number_ = static_cast<int>(out_.questions.size()) + 1;
    std::size_t next = 0;
    bool ok = true;

    const auto& [firstLine, first] = lines[next];
    if (first.empty() || first[0] != '?' || !afterMark(first)) {
      problem(firstLine, "a question begins with a line \"? the question\"");
      return;
    }
    question.text = *afterMark(first);
    ok &= checkText(firstLine, question.text, "the question", topic_.questionColumns);
    ++next;

    if (topic_.map) {
      if (next >= lines.size() || lines[next].second.rfind("@ ", 0) != 0) {
        problem(firstLine, "a map question needs an \"@ LAT, LON\" line right after its \"?\" line");
        return;
      }
      question.place = parsePlace(std::string_view(lines[next].second).substr(2));
      question.placeLine = lines[next].first;
      if (!question.place) {
        problem(lines[next].first, "the place must be two decimal numbers: \"@ LAT, LON\"");
        ok = false;
      }
      ++next;
    }

    int answers = 0;
    int right = 0;
    for (; next < lines.size(); ++next) {
      const auto& [lineNumber, line] = lines[next];
      if (line.empty() || (line[0] != '*' && line[0] != '-') || !afterMark(line)) {
        problem(lineNumber, "an answer line begins with \"* \" (the right answer) or \"- \" (a wrong one)");
        ok = false;
        continue;
      }
      if (answers == 4) {
        problem(lineNumber, "has more than four answers");
        ok = false;
        break;
      }
      question.marks[static_cast<std::size_t>(answers)] = line[0];
      question.answerLines[static_cast<std::size_t>(answers)] = lineNumber;
      question.answers[static_cast<std::size_t>(answers)] = *afterMark(line);
      ok &= checkText(lineNumber, *afterMark(line), "the answer", topic_.answerColumns);
      right += line[0] == '*' ? 1 : 0;
      ++answers;
    }
    if (answers < 4) {
      problem(firstLine, "has " + counted(answers, "answer") + "; a question has four");
      ok = false;
    }
    if (answers == 4 && right != 1) {
      problem(firstLine,
              right == 0 ? "has no right answer (marked \"*\")"
                         : "has " + std::to_string(right) + " answers marked \"*\"; exactly one is right");
      ok = false;
    }
    if (ok)
      out_.questions.push_back(std::move(question));
    else
      out_.questions.push_back(SourceQuestion{});  // keeps the numbering of later questions
  }

 private:
  void problem(int line, const std::string& message) {
    out_.problems.emplace_back(std::to_string(line) + ": question " + std::to_string(number_) + ": " +
                               message);
  }

  bool checkText(int line, const std::string& text, std::string_view what, int columns) {
    const runtime::Result<std::string> stored = hebrew::toGameText(text);
    if (!stored) {
      problem(line, std::string(what) + " " + stored.error());
      return false;
    }
    if (stored->empty()) {
      problem(line, std::string(what) + " is empty");
      return false;
    }
    if (static_cast<int>(stored->size()) > columns) {
      problem(line, std::string(what) + " has " + std::to_string(stored->size()) + " characters; at most " +
                        std::to_string(columns) + " show");
      return false;
    }
    // An answer is stored after its mark, so only the question's own first character matters here.
    const std::string field = what == "the answer" ? "-" + *stored : *stored;
    if (const runtime::Result<std::string> quoted = fieldForGame(field); !quoted) {
      problem(line, std::string(what) + " " + quoted.error());
      return false;
    }
    return true;
  }

  const TopicFile& topic_;
  QuestionSource& out_;
  int number_ = 0;
};

}  // namespace

int SourceQuestion::lineOfField(int field) const {
  if (field < 1) return 0;
  if (field == 1) return line;
  const int firstAnswer = place ? 4 : 2;
  if (field < firstAnswer) return placeLine;
  if (field - firstAnswer >= static_cast<int>(answerLines.size())) return 0;
  return answerLines[static_cast<std::size_t>(field - firstAnswer)];
}

std::vector<std::string> sourceLines(std::string_view content) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= content.size()) {
    std::size_t end = content.find('\n', start);
    if (end == std::string_view::npos) end = content.size();
    std::string_view line = content.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    start = end + 1;
  }
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

QuestionSource parseQuestionSource(std::string_view content, const TopicFile& topic) {
  QuestionSource out;
  if (!hebrew::decodeUtf8(content)) {
    out.problems.emplace_back("1: the file is not valid UTF-8");
    return out;
  }
  BlockReader reader(topic, out);
  std::vector<std::pair<int, std::string>> block;
  const std::vector<std::string> lines = sourceLines(content);
  for (std::size_t i = 0; i <= lines.size(); ++i) {
    const bool end = i == lines.size() || isBlankLine(lines[i]);
    if (end) {
      if (!block.empty()) reader.read(block);
      block.clear();
      continue;
    }
    if (lines[i][0] == '#') continue;
    block.emplace_back(static_cast<int>(i + 1), trimRight(lines[i]));
  }
  return out;
}

std::string formatQuestionSource(const std::vector<SourceQuestion>& questions) {
  std::string out;
  for (const SourceQuestion& question : questions) {
    if (!out.empty()) out += '\n';
    out += "? " + question.text + '\n';
    if (question.place) {
      char place[64];
      std::snprintf(place, sizeof place, "@ %.3f, %.3f\n", question.place->latitude,
                    question.place->longitude);
      out += place;
    }
    for (std::size_t k = 0; k < 4; ++k)
      out += std::string(1, question.marks[k]) + ' ' + question.answers[k] + '\n';
  }
  return out;
}

}  // namespace chidon::sets
