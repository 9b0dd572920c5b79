/*
 * Turns the text of a question source into numbered questions and a list of problems, and writes
 * questions back as text. Control runs from parseQuestionSource, which splits the bytes and stops
 * at text that is not UTF-8, to parseQuestionLines, where blocksOf groups the lines and a
 * BlockReader checks one block at a time. Both stages add to the same QuestionSource, and the
 * grouping is finished before the first block is read, so the problems are sorted at the end. A
 * block that fails still yields an empty question, which keeps the questions in step with their
 * blocks.
 */
#include "sets/question_source.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <algorithm>

#include "game/question_screens.h"
#include "hebrew/hebrew_text.h"
#include "sets/map_projection.h"
#include "sets/source_lines.h"
#include "sets/text_checks.h"

namespace chidon::sets {

namespace {

// Text of nothing but blanks has no last character to find and gives an empty string. Leading
// blanks stay.
std::string trimRight(std::string_view text) {
  const std::size_t end = text.find_last_not_of(" \t");
  return std::string(end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1));
}

// "mark blank text": the text, or nothing when the line does not have that form.
std::optional<std::string> afterMark(std::string_view line) {
  // A bare mark is refused here: blocksOf has trimmed the line's end, so "? " arrives as "?" and
  // counts as a malformed line, not as an empty text.
  if (line.size() < 2 || line[1] != ' ') return std::nullopt;
  return std::string(line.substr(2));
}

// Looks at the mark alone, not at the blank after it. A line such as "-5" therefore still counts
// as an answer when blocksOf joins blocks, and is refused later in read, where afterMark asks for
// the blank.
bool isAnswerLine(std::string_view line) {
  return !line.empty() && (line[0] == '*' || line[0] == '-');
}

// A place as written, "LAT, LON": the two numbers and their texts.
struct WrittenPlace {
  Place place;
  // Kept beside the numbers so that a message can quote them as typed, 31.50 and not 31.5.
  std::string latitude;
  std::string longitude;
};

std::optional<WrittenPlace> parsePlace(std::string_view text) {
  // Splits at the first comma, so in "31.5, 35, 2" the second part is "35, 2", which strtod cannot
  // use up, and the place is refused.
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  WrittenPlace written{{}, trimmed(text.substr(0, comma)), trimmed(text.substr(comma + 1))};
  const auto number = [](const std::string& part, double& value) {
    if (part.empty()) return false;
    char* end = nullptr;
    value = std::strtod(part.c_str(), &end);
    // strtod stops quietly at the first character it cannot use, so "35.2x" is caught by comparing
    // the end. It also accepts "inf" and "nan", which isfinite turns away before they reach the
    // projection.
    return end == part.c_str() + part.size() && std::isfinite(value);
  };
  if (!number(written.latitude, written.place.latitude) ||
      !number(written.longitude, written.place.longitude))
    return std::nullopt;
  return written;
}

std::string twoDecimals(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

// Both edges belong to the box: with left 10 and right 20, pixels 10 and 20 are inside.
bool inside(const ScreenRectangle& box, const MapPixel& pixel) {
  return pixel.x >= box.left && pixel.x <= box.right && pixel.y >= box.top && pixel.y <= box.bottom;
}

// The lines of one question, and the first blank line before them (0 when none).
struct Block {
  std::vector<SourceLine> lines;
  int blankBefore = 0;
};

// Reads blocks one by one into out. It keeps references, so the topic and the output must outlive
// it.
class BlockReader {
 public:
  BlockReader(const TopicFile& topic, QuestionSource& out) : topic_(topic), out_(out) {}

  // Needs at least one line, which blocksOf ensures by never storing an empty block. Each way out
  // adds exactly one question, so the number taken from the count so far is right for the next
  // block too. After a good first line the checks go on past a slip, and ok remembers that there
  // was one.
  void read(const std::vector<SourceLine>& lines) {
    SourceQuestion question;
    question.line = lines.front().number;
    number_ = static_cast<int>(out_.questions.size()) + 1;
    std::size_t next = 0;
    bool ok = true;

    const SourceLine& first = lines[next];
    // Without a proper "?" line the block is one problem, and its remaining lines go unread.
    if (first.text.empty() || first.text[0] != '?' || !afterMark(first.text)) {
      problem(first.number, problemAt(0, MessageId::QuestionStart));
      out_.questions.push_back(SourceQuestion{});
      return;
    }
    // Unlike &&, &= runs the check even when ok is already false, so later texts are still
    // reported.
    ok &= checked(first.number, *afterMark(first.text), MessageId::TheQuestion, topic_.questionColumns,
                  question.text);
    ++next;

    const bool placeLine = next < lines.size() && lines[next].text.rfind('@', 0) == 0;
    if (topic_.map && !placeLine) {
      // next stays where it is, so the line after the question is still read as an answer.
      problem(first.number, problemAt(0, MessageId::PlaceMissing));
      ok = false;
    } else if (!topic_.map && placeLine) {
      problem(lines[next].number, problemAt(0, MessageId::PlaceInTextTopic));
      ok = false;
      // Stepping over the place keeps the answer loop from reporting the same line again as a
      // malformed answer.
      ++next;
    } else if (placeLine) {
      ok &= readPlace(lines[next], question);
      ++next;
    }

    int answers = 0;
    int right = 0;
    for (; next < lines.size(); ++next) {
      const SourceLine& line = lines[next];
      // A malformed line is not counted, so "*yes" followed by three good answers gives two
      // problems: the form of that line, and a question with 3 answers.
      if (!isAnswerLine(line.text) || !afterMark(line.text)) {
        problem(line.number, problemAt(0, MessageId::AnswerForm));
        ok = false;
        continue;
      }
      // Must come before the arrays are written, as they hold four. The fifth answer is reported
      // once and the rest of the block is skipped.
      if (answers == 4) {
        problem(line.number, problemAt(0, MessageId::MoreThanFourAnswers));
        ok = false;
        break;
      }
      const auto k = static_cast<std::size_t>(answers);
      question.marks[k] = line.text[0];
      question.answerLines[k] = line.number;
      ok &= checked(line.number, *afterMark(line.text), MessageId::TheAnswer, topic_.answerColumns,
                    question.answers[k]);
      right += line.text[0] == '*' ? 1 : 0;
      ++answers;
    }
    if (answers < 4) {
      problem(first.number, answers == 1 ? problemAt(0, MessageId::HasOneAnswer)
                                         : problemAt(0, MessageId::HasAnswers, {answers}));
      ok = false;
    }
    // Judged only with all four present: with fewer, the right one may be the one that is missing,
    // and the count has been reported already.
    if (answers == 4 && right != 1) {
      problem(first.number, right == 0 ? problemAt(0, MessageId::NoRightAnswer)
                                       : problemAt(0, MessageId::ManyRightAnswers, {right}));
      ok = false;
    }
    // Each pair is compared once and reported at the later line, so three equal answers give three
    // problems: 1 and 2, 1 and 3, 2 and 3. The texts compared are the ones checkText left, not the
    // lines as typed.
    for (std::size_t a = 0; a < static_cast<std::size_t>(answers); ++a) {
      for (std::size_t b = a + 1; b < static_cast<std::size_t>(answers); ++b) {
        if (question.answers[a].empty() || trimmed(question.answers[a]) != trimmed(question.answers[b]))
          continue;
        problem(question.answerLines[b],
                problemAt(0, MessageId::EqualAnswers, {static_cast<int>(a + 1), static_cast<int>(b + 1)}));
        ok = false;
      }
    }
    // A question with a problem keeps its place, so that the later ones keep their numbers.
    out_.questions.push_back(ok ? std::move(question) : SourceQuestion{});
  }

 private:
  // Fills in the line and the question's number, so callers can pass 0 to problemAt.
  void problem(int line, SetProblem made) {
    made.line = line;
    made.question = number_;
    out_.problems.push_back(std::move(made));
  }

  // Every problem and warning of a text; false when there is a problem.
  bool checked(int line, std::string_view text, MessageId what, int columns, std::string& cleaned) {
    std::vector<SetProblem> found = checkText(trimRight(text), what, columns, cleaned);
    // Taken before the loop below moves the problems out of found.
    const bool ok = !hasProblem(found);
    for (SetProblem& each : found) problem(line, std::move(each));
    return ok;
  }

  bool readPlace(const SourceLine& line, SourceQuestion& question) {
    question.placeLine = line.number;
    // The blank after "@" is required: "@31.5, 35" counts as a place line in read but is refused
    // here for its form.
    const std::optional<WrittenPlace> written =
        line.text.rfind("@ ", 0) == 0 ? parsePlace(std::string_view(line.text).substr(2)) : std::nullopt;
    if (!written) {
      problem(line.number, problemAt(0, MessageId::PlaceForm));
      return false;
    }
    question.place = written->place;
    if (std::optional<SetProblem> off = placeProblem(written->place, written->latitude, written->longitude)) {
      problem(line.number, std::move(*off));
      return false;
    }
    return true;
  }

  const TopicFile& topic_;
  QuestionSource& out_;
  int number_ = 0;
};

// The blocks of lines, blank lines between them and comments left out. A block that goes on with a
// question's answers or place after a blank line is joined to it, and the blank line said, so the one
// slip is one problem.
std::vector<Block> blocksOf(const std::vector<SourceLine>& lines, QuestionSource& out) {
  std::vector<Block> blocks;
  Block block;
  // The first line of the blank run since the last content line, 0 when there is none. Comment
  // lines leave it alone, so a comment amid blank lines does not hide where the gap began.
  int blank = 0;
  const auto close = [&] {
    if (block.lines.empty()) return;
    const std::string& opening = block.lines.front().text;
    const bool goesOn = isAnswerLine(opening) || opening.rfind('@', 0) == 0;
    if (goesOn && !blocks.empty() && blocks.back().lines.front().text.rfind('?', 0) == 0) {
      const auto answerLines = std::count_if(blocks.back().lines.begin(), blocks.back().lines.end(),
                                             [](const SourceLine& line) { return isAnswerLine(line.text); });
      if (answerLines < 4) {
        SetProblem problem = problemAt(0, MessageId::BlankInsideQuestion);
        problem.line = block.blankBefore;
        problem.question = static_cast<int>(blocks.size());
        out.problems.push_back(problem);
        blocks.back().lines.insert(blocks.back().lines.end(), block.lines.begin(), block.lines.end());
        block = Block{};
        return;
      }
    }
    blocks.push_back(std::move(block));
    // Moving a block leaves its blankBefore as it was, so the next one starts from a fresh Block.
    block = Block{};
  };
  for (const SourceLine& line : lines) {
    if (isBlankLine(line.text)) {
      close();
      if (blank == 0) blank = line.number;
      continue;
    }
    // A comment does not close the block, so it may stand between a question and its answers.
    if (line.text[0] == '#') continue;
    if (block.lines.empty()) {
      block.blankBefore = blank;
    }
    blank = 0;
    block.lines.push_back({line.number, trimRight(line.text)});
  }
  // The last block may have no blank line after it to close it.
  close();
  return blocks;
}

}  // namespace

std::optional<SetProblem> placeProblem(const Place& place, const std::string& latitude,
                                       const std::string& longitude) {
  const MapPixel pixel = toPixel(place.latitude, place.longitude);
  if (!insideMap(pixel)) {
    // Tries the numbers the other way round: for "35, 32" it asks whether latitude 32, longitude
    // 35 is on the map.
    if (insideMap(toPixel(place.longitude, place.latitude)))
      return problemAt(0, MessageId::PlaceSwapped, {latitude, longitude});
    const LatLon northWest = fromPlane({static_cast<double>(kMapLeft), static_cast<double>(kMapTop)});
    // A pixel reaches up to the next one, so the far edges of the last column and row lie one
    // further on. The message then gives south, north, west and east, in that order.
    const LatLon southEast = fromPlane({kMapRight + 1.0, kMapBottom + 1.0});
    return problemAt(0, MessageId::PlaceOffMap,
                     {latitude, longitude, twoDecimals(southEast.latitude), twoDecimals(northWest.latitude),
                      twoDecimals(northWest.longitude), twoDecimals(southEast.longitude)});
  }
  // A place under both boxes is reported for the answer box alone.
  if (inside(kMapAnswerBox, pixel))
    return problemAt(0, MessageId::PlaceHidden, {latitude, longitude, MessageId::TheAnswerBox});
  if (inside(kMapQuestionStrip, pixel))
    return problemAt(0, MessageId::PlaceHidden, {latitude, longitude, MessageId::TheQuestionStrip});
  return std::nullopt;
}

int SourceQuestion::lineOfField(int field) const {
  if (field < 1) return 0;
  if (field == 1) return line;
  // A map question has its place as fields 2 and 3 and its answers as 4 to 7; otherwise the
  // answers are 2 to 5. So field 6 of a map question is its third answer, and field 8 gives 0.
  const int firstAnswer = place ? 4 : 2;
  if (field < firstAnswer) return placeLine;
  if (field - firstAnswer >= static_cast<int>(answerLines.size())) return 0;
  return answerLines[static_cast<std::size_t>(field - firstAnswer)];
}

std::vector<std::string> sourceLines(std::string_view content) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (content.starts_with(kByteOrderMark)) content.remove_prefix(kByteOrderMark.size());
  std::vector<std::string> lines;
  std::size_t start = 0;
  // With <= the text "a\nb\n" gives a, b and an empty piece after the last newline, which is
  // dropped below. Empty content likewise ends as no lines.
  while (start <= content.size()) {
    std::size_t end = content.find('\n', start);
    if (end == std::string_view::npos) end = content.size();
    std::string_view line = content.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    start = end + 1;
  }
  // Takes away one empty line at most: "a\n\n" keeps its empty second line.
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

QuestionSource parseQuestionLines(const std::vector<SourceLine>& lines, const TopicFile& topic) {
  QuestionSource out;
  BlockReader reader(topic, out);
  for (const Block& block : blocksOf(lines, out)) reader.read(block.lines);
  sortByLine(out.problems);
  return out;
}

QuestionSource parseQuestionSource(std::string_view content, const TopicFile& topic) {
  std::vector<SourceLine> lines;
  for (std::string& text : sourceLines(content)) {
    lines.push_back({static_cast<int>(lines.size()) + 1, std::move(text)});
    if (!hebrew::decodeUtf8(lines.back().text)) {
      // Not UTF-8 at all, most likely: said once, at its first line that is not.
      QuestionSource out;
      SetProblem problem = problemAt(0, MessageId::NotUtf8);
      problem.line = lines.back().number;
      out.problems.push_back(problem);
      return out;
    }
  }
  return parseQuestionLines(lines, topic);
}

// Give it questions parsed without a problem: the empty ones kept for broken blocks have no marks
// to write. Places are rounded to three decimals, so 31.77654 comes out as 31.777.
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
