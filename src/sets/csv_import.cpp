#include "sets/csv_import.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <set>

#include "sets/question_set.h"
#include "sets/set_conversion.h"

namespace chidon::sets {

namespace {

enum class Column { Topic, Question, Right, Wrong, Answer, Latitude, Longitude };

struct ColumnName {
  std::string_view name;  // as columnName() leaves it
  Column column;
};

// "answer" alone (תשובה) is the right answer when no column is named so, else a wrong one: sheets
// headed "answer 1" to "answer 4" hold the right one first.
constexpr std::array<ColumnName, 37> kColumnNames = {{
    {"topic", Column::Topic},
    {"subject", Column::Topic},
    {"category", Column::Topic},
    {"נושא", Column::Topic},
    {"קטגוריה", Column::Topic},
    {"question", Column::Question},
    {"שאלה", Column::Question},
    {"right answer", Column::Right},
    {"right", Column::Right},
    {"correct answer", Column::Right},
    {"correct", Column::Right},
    {"תשובה נכונה", Column::Right},
    {"נכונה", Column::Right},
    {"נכון", Column::Right},
    {"wrong answer", Column::Wrong},
    {"wrong", Column::Wrong},
    {"incorrect answer", Column::Wrong},
    {"incorrect", Column::Wrong},
    {"distractor", Column::Wrong},
    {"תשובה שגויה", Column::Wrong},
    {"שגויה", Column::Wrong},
    {"שגוי", Column::Wrong},
    {"תשובה לא נכונה", Column::Wrong},
    {"לא נכונה", Column::Wrong},
    {"מסיח", Column::Wrong},
    {"answer", Column::Answer},
    {"תשובה", Column::Answer},
    {"latitude", Column::Latitude},
    {"lat", Column::Latitude},
    {"קו רוחב", Column::Latitude},
    {"רוחב", Column::Latitude},
    {"longitude", Column::Longitude},
    {"lon", Column::Longitude},
    {"lng", Column::Longitude},
    {"long", Column::Longitude},
    {"קו אורך", Column::Longitude},
    {"אורך", Column::Longitude},
}};

bool isCellBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n';
}

// A cell's text on one line: blanks round it dropped, a line break inside it and the blanks round that
// one blank (the game shows a text on one line). A no-break space counts as a blank.
std::string cellText(std::string_view cell) {
  std::string text;
  bool blank = false;
  for (std::size_t i = 0; i < cell.size(); ++i) {
    const bool noBreakSpace = cell.substr(i).starts_with("\xC2\xA0");
    if (isCellBlank(cell[i]) || noBreakSpace) {
      blank = true;
      if (noBreakSpace) ++i;
      continue;
    }
    if (blank && !text.empty()) text += ' ';
    blank = false;
    text += cell[i];
  }
  return text;
}

// A header cell as the table above spells names: Latin letters in lower case, punctuation as blanks,
// and a number or a single letter after the name ("Wrong 2", "תשובה שגויה ב") left out.
std::string columnName(std::string_view cell) {
  std::string spaced;
  for (const char c : cell) {
    const bool punctuation = std::string_view("_-.:()[]#/\\*\"'").find(c) != std::string_view::npos;
    spaced += punctuation ? ' ' : (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  }
  std::vector<std::string> words;
  std::string word;
  for (const char c : spaced + ' ') {
    if (!isCellBlank(c)) {
      word += c;
    } else if (!word.empty()) {
      words.push_back(std::move(word));
      word.clear();
    }
  }
  const auto isOrdinal = [](const std::string& w) {
    const bool digits = std::all_of(w.begin(), w.end(), [](char c) { return c >= '0' && c <= '9'; });
    const bool hebrewLetter = w.size() == 2 && w[0] == '\xD7';
    return digits || w.size() == 1 || hebrewLetter;
  };
  while (words.size() > 1 && isOrdinal(words.back())) words.pop_back();
  // "answer1", "wrong2": digits stuck to the name.
  if (!words.empty()) {
    std::string& last = words.back();
    while (last.size() > 1 && last.back() >= '0' && last.back() <= '9') last.pop_back();
  }
  std::string name;
  for (const std::string& w : words) name += (name.empty() ? "" : " ") + w;
  return name;
}

std::optional<Column> namedColumn(std::string_view cell) {
  const std::string name = columnName(cell);
  for (const ColumnName& known : kColumnNames) {
    if (known.name == name) return known.column;
  }
  return std::nullopt;
}

// Where each part of a question stands, from column 0.
struct Layout {
  std::size_t topic = 0;
  std::size_t question = 1;
  std::size_t right = 2;
  std::array<std::size_t, 3> wrong = {3, 4, 5};
  std::optional<std::size_t> latitude = 6;
  std::optional<std::size_t> longitude = 7;
  bool named = false;
};

// Two names could be a question's texts ("question 1"); column names are at least half of the row.
bool isHeaderRow(const CsvRow& row) {
  int names = 0;
  int filled = 0;
  for (const std::string& cell : row.cells) {
    names += namedColumn(cell) ? 1 : 0;
    filled += cellText(cell).empty() ? 0 : 1;
  }
  return names >= 2 && 2 * names >= filled;
}

// The layout a row of column names gives; problems are said at its row.
std::optional<Layout> namedLayout(const CsvRow& header, std::vector<SetProblem>& problems) {
  Layout layout;
  layout.named = true;
  layout.latitude.reset();
  layout.longitude.reset();
  std::optional<std::size_t> topic;
  std::optional<std::size_t> question;
  std::optional<std::size_t> right;
  std::vector<std::size_t> wrong;
  std::vector<std::size_t> answer;
  const std::size_t before = problems.size();
  const auto problem = [&](MessageId message, std::vector<MessageValue> values) {
    problems.push_back({header.number, 0, Severity::Problem, message, std::move(values)});
  };
  const auto once = [&](std::optional<std::size_t>& slot, std::size_t c, MessageId what) {
    if (slot) problem(MessageId::CsvNamedTwice, {columnLetters(*slot), columnLetters(c), what});
    slot = c;
  };
  for (std::size_t c = 0; c < header.cells.size(); ++c) {
    const std::optional<Column> column = namedColumn(header.cells[c]);
    if (!column) continue;
    switch (*column) {
      case Column::Topic:
        once(topic, c, MessageId::CsvTopic);
        break;
      case Column::Question:
        once(question, c, MessageId::CsvQuestion);
        break;
      case Column::Right:
        once(right, c, MessageId::CsvRightAnswer);
        break;
      case Column::Wrong:
        wrong.push_back(c);
        break;
      case Column::Answer:
        answer.push_back(c);
        break;
      case Column::Latitude:
        once(layout.latitude, c, MessageId::CsvLatitude);
        break;
      case Column::Longitude:
        once(layout.longitude, c, MessageId::CsvLongitude);
        break;
    }
  }
  if (!right && !answer.empty()) {
    right = answer.front();
    answer.erase(answer.begin());
  }
  wrong.insert(wrong.end(), answer.begin(), answer.end());
  std::sort(wrong.begin(), wrong.end());
  const auto missing = [&](MessageId what) {
    problem(MessageId::CsvColumnMissing, {what, MessageId::CsvColumns});
  };
  if (!topic) missing(MessageId::CsvTopic);
  if (!question) missing(MessageId::CsvQuestion);
  if (!right) missing(MessageId::CsvRightAnswer);
  if (wrong.size() != 3) problem(MessageId::CsvWrongColumns, {static_cast<int>(wrong.size())});
  if (layout.latitude && !layout.longitude)
    problem(MessageId::CsvPlaceColumnAlone, {MessageId::CsvLatitude, MessageId::CsvLongitude});
  if (layout.longitude && !layout.latitude)
    problem(MessageId::CsvPlaceColumnAlone, {MessageId::CsvLongitude, MessageId::CsvLatitude});
  if (problems.size() != before) return std::nullopt;
  layout.topic = *topic;
  layout.question = *question;
  layout.right = *right;
  std::copy(wrong.begin(), wrong.end(), layout.wrong.begin());
  return layout;
}

struct RowQuestion {
  int row = 0;
  std::string question;
  std::string right;
  std::array<std::string, 3> wrong;
  std::optional<std::string> place;  // "LAT, LON"
};

struct TopicRows {
  std::string name;
  int firstRow = 0;
  std::optional<int> placeRow;  // the first row that gives a place: a map topic
  std::vector<RowQuestion> questions;
};

// "-31.5", "35,2" (a decimal comma, as ";" sheets write numbers), a degree sign after it allowed.
std::optional<std::string> coordinate(std::string text) {
  if (text.ends_with("\xC2\xB0")) text.resize(text.size() - 2);
  std::replace(text.begin(), text.end(), ',', '.');
  std::size_t i = text.starts_with('-') ? 1 : 0;
  std::size_t digits = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    if (text[i] == '.' && !point) {
      point = true;
    } else if (text[i] >= '0' && text[i] <= '9') {
      ++digits;
    } else {
      return std::nullopt;
    }
  }
  if (digits == 0) return std::nullopt;
  return text;
}

class SheetReader {
 public:
  SheetReader(const Layout& layout, std::vector<SetProblem>& problems)
      : layout_(layout), problems_(problems) {}

  void read(const CsvRow& row) {
    const auto cell = [&](std::size_t c) {
      return c < row.cells.size() ? cellText(row.cells[c]) : std::string();
    };
    bool blank = true;
    for (std::size_t c = 0; c < row.cells.size(); ++c) blank = blank && cell(c).empty();
    if (blank) return;
    const std::size_t before = problems_.size();
    const auto problem = [&](MessageId message, std::vector<MessageValue> values) {
      problems_.push_back({row.number, 0, Severity::Problem, message, std::move(values)});
    };
    if (!layout_.named) {
      for (std::size_t c = 8; c < row.cells.size(); ++c) {
        if (cell(c).empty()) continue;
        problem(MessageId::CsvPastColumns, {columnLetters(c), MessageId::CsvColumns});
        break;
      }
    }

    RowQuestion question;
    question.row = row.number;
    std::string topic = cell(layout_.topic);
    if (topic.empty()) {
      if (lastTopic_.empty()) problem(MessageId::CsvNoTopicAbove, {columnLetters(layout_.topic)});
      topic = lastTopic_;
    }
    const auto text = [&](std::size_t c, MessageId what) {
      std::string value = cell(c);
      if (value.empty()) problem(MessageId::CsvCellEmpty, {columnLetters(c), what});
      return value;
    };
    question.question = text(layout_.question, MessageId::CsvQuestion);
    question.right = text(layout_.right, MessageId::CsvRightAnswer);
    constexpr std::array<MessageId, 3> kWrong = {MessageId::CsvWrongAnswer1, MessageId::CsvWrongAnswer2,
                                                 MessageId::CsvWrongAnswer3};
    for (std::size_t k = 0; k < 3; ++k) question.wrong[k] = text(layout_.wrong[k], kWrong[k]);
    if (layout_.latitude && layout_.longitude) {
      const std::string latitude = cell(*layout_.latitude);
      const std::string longitude = cell(*layout_.longitude);
      if (!latitude.empty() || !longitude.empty()) {
        const std::optional<std::string> lat = coordinate(latitude);
        const std::optional<std::string> lon = coordinate(longitude);
        if (!lat)
          problem(MessageId::CsvNotDegrees,
                  {columnLetters(*layout_.latitude), MessageId::CsvLatitude, latitude});
        if (!lon)
          problem(MessageId::CsvNotDegrees,
                  {columnLetters(*layout_.longitude), MessageId::CsvLongitude, longitude});
        if (lat && lon) question.place = *lat + ", " + *lon;
      }
    }
    if (topic.empty()) return;
    lastTopic_ = topic;
    TopicRows& rows = topicNamed(topic, row.number);
    if (question.place && !rows.placeRow) rows.placeRow = row.number;
    if (problems_.size() == before) rows.questions.push_back(std::move(question));
  }

  // The topics; a row of a map topic without a place is a problem.
  std::vector<TopicRows> topics() {
    for (TopicRows& topic : topics_) {
      if (!topic.placeRow) continue;
      for (const RowQuestion& question : topic.questions) {
        if (question.place) continue;
        problems_.push_back({question.row,
                             0,
                             Severity::Problem,
                             MessageId::CsvPlaceMissing,
                             {*topic.placeRow, "\"" + topic.name + "\""}});
      }
      std::erase_if(topic.questions, [](const RowQuestion& question) { return !question.place; });
    }
    return std::move(topics_);
  }

 private:
  // A sheet may name a topic on every row: found by name, not by a walk over those seen.
  TopicRows& topicNamed(const std::string& name, int row) {
    const auto [found, added] = topicIndex_.try_emplace(name, topics_.size());
    if (added) topics_.push_back({name, row, std::nullopt, {}});
    return topics_[found->second];
  }

  const Layout& layout_;
  std::vector<SetProblem>& problems_;
  std::vector<TopicRows> topics_;
  std::map<std::string, std::size_t> topicIndex_;
  std::string lastTopic_;
};

// A sheet broken on every row would say the same thing thousands of times: the first ones, in row
// order, and how many more.
constexpr std::size_t kProblemsSaid = 100;
void inRowOrder(std::vector<SetProblem>& problems) {
  sortByLine(problems);
  if (problems.size() <= kProblemsSaid) return;
  const auto more = static_cast<int>(problems.size() - kProblemsSaid);
  const int row = problems[kProblemsSaid].line;
  problems.resize(kProblemsSaid);
  problems.push_back({row, 0, Severity::Problem, MessageId::CsvMoreProblems, {more}});
}

// A problem of the set at the row its line was made from; the row says which question it is.
SetProblem atRow(SetProblem problem, const std::vector<int>& rowOfLine) {
  const bool inSet = problem.line >= 1 && problem.line <= static_cast<int>(rowOfLine.size());
  problem.line = inSet ? rowOfLine[static_cast<std::size_t>(problem.line - 1)] : 0;
  problem.question = 0;
  return problem;
}

// For each row, the column each of its four answers came from, in the order the set shows them.
using AnswerColumns = std::map<int, std::array<std::size_t, 4>>;

// Two equal answers are said by the reader at their places in the set, which the placing rule moved:
// the sheet names them by their columns.
SetProblem equalCells(SetProblem problem, const AnswerColumns& columns) {
  const auto row = columns.find(problem.line);
  if (row == columns.end() || problem.values.size() != 2) return problem;
  std::vector<MessageValue> cells;
  for (const MessageValue& value : problem.values) {
    const std::size_t place = value.text.size() == 1 ? static_cast<std::size_t>(value.text[0] - '1') : 4;
    if (place >= 4) return problem;
    cells.emplace_back(columnLetters(row->second[place]));
  }
  problem.message = MessageId::CsvEqualAnswers;
  problem.values = std::move(cells);
  return problem;
}

class SetWriter {
 public:
  SetWriter(CsvImport& out, const Layout& layout, AnswerColumns& columns)
      : out_(out), layout_(layout), columns_(columns) {}

  void line(const std::string& text, int row) {
    out_.set += text + '\n';
    out_.rowOfLine.push_back(row);
  }

  void topic(const TopicRows& topic) {
    if (!out_.set.empty()) line("", 0);
    line(std::string(topic.placeRow ? "[מפה] " : "[נושא] ") + topic.name, topic.firstRow);
    for (std::size_t k = 0; k < topic.questions.size(); ++k) {
      const RowQuestion& question = topic.questions[k];
      line("", 0);
      line("# שורה " + std::to_string(question.row), question.row);
      line("? " + question.question, question.row);
      if (question.place) line("@ " + *question.place, question.row);
      const auto right = static_cast<std::size_t>(rightAnswerPlace(static_cast<int>(k)));
      std::array<std::size_t, 4>& columns = columns_[question.row];
      for (std::size_t place = 0, wrong = 0; place < 4; ++place) {
        columns[place] = place == right ? layout_.right : layout_.wrong[wrong];
        line(place == right ? "* " + question.right : "- " + question.wrong[wrong++], question.row);
      }
      ++out_.questions;
    }
  }

 private:
  CsvImport& out_;
  const Layout& layout_;
  AnswerColumns& columns_;
};

}  // namespace

CsvImport importCsv(std::string_view bytes) {
  CsvImport out;
  CsvTable table = readCsvTable(bytes);
  out.encoding = table.encoding;
  out.byteOrderMark = table.byteOrderMark;
  out.separator = table.separator;
  out.problems = std::move(table.problems);
  const bool wholeFile = std::any_of(out.problems.begin(), out.problems.end(),
                                     [](const SetProblem& problem) { return problem.line == 0; });
  // A sheet longer than any set is never one, however its rows read: said before they are checked.
  const bool tooLong = std::any_of(out.problems.begin(), out.problems.end(), [](const SetProblem& problem) {
    return problem.message == MessageId::CsvTooManyRows;
  });
  if (wholeFile || tooLong) {
    inRowOrder(out.problems);
    return out;
  }

  std::size_t first = 0;
  while (first < table.rows.size() &&
         std::all_of(table.rows[first].cells.begin(), table.rows[first].cells.end(),
                     [](const std::string& cell) { return cellText(cell).empty(); }))
    ++first;
  Layout layout;
  if (first < table.rows.size() && isHeaderRow(table.rows[first])) {
    out.columnNames = true;
    const std::optional<Layout> named = namedLayout(table.rows[first], out.problems);
    if (!named) {
      inRowOrder(out.problems);
      return out;
    }
    layout = *named;
    ++first;
  }
  // A row the table could not read whole is said once, as the table says it.
  std::set<int> unread;
  for (const SetProblem& problem : out.problems) unread.insert(problem.line);
  SheetReader reader(layout, out.problems);
  for (std::size_t r = first; r < table.rows.size(); ++r) {
    if (!unread.contains(table.rows[r].number)) reader.read(table.rows[r]);
  }
  const std::vector<TopicRows> topics = reader.topics();
  if (topics.empty())
    out.problems.push_back({0, 0, Severity::Problem, MessageId::CsvNoQuestion, {MessageId::CsvColumns}});
  AnswerColumns answerColumns;
  SetWriter writer(out, layout, answerColumns);
  for (const TopicRows& topic : topics) writer.topic(topic);
  // The set reader's checks of every text and question, said at the rows they come from.
  if (!topics.empty()) {
    const bool sheetProblems = hasProblem(out.problems);
    for (SetProblem& problem : readQuestionSet(out.set).problems) {
      // A topic whose every row has a problem of its own is left without questions: nothing new.
      if (sheetProblems && problem.message == MessageId::TopicWithoutQuestions) continue;
      SetProblem atItsRow = atRow(std::move(problem), out.rowOfLine);
      out.problems.push_back(atItsRow.message == MessageId::EqualAnswers
                                 ? equalCells(std::move(atItsRow), answerColumns)
                                 : std::move(atItsRow));
    }
  }
  inRowOrder(out.problems);
  return out;
}

OpenedSet openSpreadsheet(std::string_view bytes) {
  CsvImport imported = importCsv(bytes);
  if (hasProblem(imported.problems)) {
    OpenedSet unplayable;
    unplayable.problems = std::move(imported.problems);
    return unplayable;
  }
  OpenedSet opened = openQuestionSet(imported.set);
  for (SetProblem& problem : opened.problems) problem = atRow(std::move(problem), imported.rowOfLine);
  return opened;
}

std::string csvEnglishLine(std::string_view file, const SetProblem& problem) {
  std::string line = std::string(file) + ": ";
  if (problem.line > 0) line += "row " + std::to_string(problem.line) + ": ";
  return line + problemText(problem, Language::English);
}

}  // namespace chidon::sets
