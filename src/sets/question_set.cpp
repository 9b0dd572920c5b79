/*
 * Reads the bytes of a question set into topics, instructions and settings, gathering problems
 * instead of stopping at the first bad section. SetReader checks that the lines are UTF-8, then
 * walks them with section_ as its state: a header closes the open section and opens the next.
 * Lines of topics, maps and instructions collect in sectionLines_ and are handled together at
 * closing, while settings are handled one by one. Problems are sorted at the end, because those
 * found at closing may point back to earlier lines. A reader serves one read, as its result is
 * moved out.
 */
#include "sets/question_set.h"

#include <charconv>

#include "game/round_loop.h"
#include "hebrew/hebrew_text.h"
#include "runtime/ascii.h"
#include "runtime/output/quote.h"
#include "sets/set_conversion.h"
#include "sets/source_conversion.h"
#include "sets/source_lines.h"
#include "sets/text_checks.h"
#include "sets/topic_files.h"

namespace chidon::sets {

namespace {

// None is the state before the first header, where text is reported. Unknown follows a refused
// header, whose lines are skipped silently because the header itself was already reported.
enum class Section { None, Topic, Map, Instructions, Settings, Unknown };

struct Keyword {
  std::string_view english;
  std::string_view hebrew;
  Section section;
};
constexpr Keyword kHeaders[] = {
    {"topic", "נושא", Section::Topic},
    {"map", "מפה", Section::Map},
    {"instructions", "הוראות", Section::Instructions},
    {"settings", "הגדרות", Section::Settings},
};

// The # must be the very first character; an indented one leaves the line as ordinary text.
bool isComment(std::string_view line) {
  return !line.empty() && line.front() == '#';
}

// A header line: a keyword in brackets, then the name of a topic. The brackets may stand either way
// round, as an editor that writes from the right may show them.
struct Header {
  std::string keyword;  // as written
  std::string name;
};
std::optional<Header> headerOf(std::string_view line) {
  const std::string text = trimmed(line);
  if (text.empty() || (text.front() != '[' && text.front() != ']')) return std::nullopt;
  // Either bracket ends the keyword, so "[map] Cities" and "]map[ Cities" both give the keyword
  // map and the name Cities. Without a second bracket the line is no header and stays text of its
  // section.
  const std::size_t close = text.find_first_of("[]", 1);
  if (close == std::string::npos) return std::nullopt;
  return Header{trimmed(std::string_view(text).substr(1, close - 1)),
                trimmed(std::string_view(text).substr(close + 1))};
}

Section sectionOf(const std::string& keyword) {
  for (const Keyword& header : kHeaders) {
    if (runtime::asciiLowered(keyword) == header.english || keyword == header.hebrew) return header.section;
  }
  return Section::Unknown;
}

// The settings' names and words, in either language.
bool isSecondsKey(const std::string& key) {
  return runtime::asciiLowered(key) == "seconds" || key == "שניות";
}
bool isShowAnswerKey(const std::string& key) {
  const std::string low = runtime::asciiLowered(key);
  return low == "show-answer" || low == "show answer" || key == "הצג תשובה" || key == "הצג-תשובה";
}
std::optional<bool> yesOrNo(const std::string& value) {
  const std::string low = runtime::asciiLowered(value);
  if (low == "yes" || value == "כן") return true;
  if (low == "no" || value == "לא") return false;
  return std::nullopt;
}
std::optional<int> wholeNumber(const std::string& value) {
  int number = 0;
  const auto [end, status] = std::from_chars(value.data(), value.data() + value.size(), number);
  // from_chars takes no leading blank or plus sign and reports overflow in status; the test of end
  // refuses trailing text, so "30" is a number and "30s" is not.
  if (value.empty() || status != std::errc() || end != value.data() + value.size()) return std::nullopt;
  return number;
}

class SetReader {
 public:
  QuestionSet read(std::string_view bytes) {
    std::vector<std::string> lines = sourceLines(bytes);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // All lines are checked before any is interpreted, so on bad bytes the set comes back with
      // this one problem and no topics.
      if (!hebrew::decodeUtf8(lines[i])) {
        // Not UTF-8 at all, most likely: said once, at its first line that is not.
        set_.problems.push_back(problemAt(static_cast<int>(i + 1), MessageId::NotUtf8));
        return std::move(set_);
      }
    }
    for (std::size_t i = 0; i < lines.size(); ++i) line(static_cast<int>(i + 1), lines[i]);
    // No header follows the last section, so it is closed here; otherwise its collected lines
    // would be lost.
    closeSection();
    if (set_.topics.empty() && !tooManyTopics_) set_.problems.push_back(problemAt(0, MessageId::NoTopic));
    sortByLine(set_.problems);
    return std::move(set_);
  }

 private:
  void line(int number, const std::string& text) {
    // Headers are tried before anything else, so a line in header form ends even a section of
    // instructions.
    if (std::optional<Header> header = headerOf(text)) {
      closeSection();
      open(number, *header);
      return;
    }
    // Comments are dropped before lines are collected; the rest carry their own numbers, so
    // problems still point to the right line.
    if (isComment(text)) return;
    switch (section_) {
      case Section::None:
        if (!isBlankLine(text) && !textBeforeHeaderSaid_) {
          set_.problems.push_back(problemAt(number, MessageId::TextBeforeHeader));
          textBeforeHeaderSaid_ = true;
        }
        break;
      case Section::Topic:
      case Section::Map:
      case Section::Instructions:
        sectionLines_.push_back({number, text});
        break;
      case Section::Settings:
        if (!isBlankLine(text)) setting(number, text);
        break;
      case Section::Unknown:
        break;
    }
  }

  void open(int number, const Header& header) {
    section_ = sectionOf(header.keyword);
    sectionLine_ = number;
    switch (section_) {
      case Section::Topic:
      case Section::Map:
        openTopic(number, header.name);
        break;
      case Section::Instructions:
      case Section::Settings: {
        int& first = section_ == Section::Instructions ? instructionsLine_ : settingsLine_;
        const std::string written = runtime::quoted("[" + header.keyword + "]");
        // first refers to the member itself, so the number stored below is what a later header of
        // the same kind is checked against. A repeat turns Unknown, which keeps the first section
        // and skips the second's lines.
        if (first != 0) {
          set_.problems.push_back(problemAt(number, MessageId::SectionTwice, {written, first}));
          section_ = Section::Unknown;
        } else {
          first = number;
        }
        if (!header.name.empty())
          set_.problems.push_back(problemAt(number, MessageId::SectionWithName, {written}));
        break;
      }
      case Section::Unknown:
        set_.problems.push_back(
            problemAt(number, MessageId::UnknownHeader, {runtime::quoted("[" + header.keyword + "]")}));
        break;
      case Section::None:
        break;
    }
  }

  void openTopic(int number, const std::string& name) {
    if (set_.topics.size() >= static_cast<std::size_t>(kMostTopics)) {
      if (!tooManyTopics_)
        set_.problems.push_back(problemAt(number, MessageId::TooManyTopics, {kMostTopics}));
      tooManyTopics_ = true;
      // Unknown keeps the extra topic's lines from being collected and closeTopic from running,
      // which would give them to the last accepted topic.
      section_ = Section::Unknown;
      return;
    }
    SetTopic topic;
    topic.line = number;
    topic.map = section_ == Section::Map;
    // A topic without a name is still added, so its questions are read and checked as well.
    if (name.empty()) {
      set_.problems.push_back(problemAt(number, MessageId::TopicWithoutName));
    } else {
      std::vector<SetProblem> found = checkText(name, MessageId::TheTopicName, 0, topic.name);
      // The width is measured on a name that passed the text checks, and the last check runs when
      // the width fits, so each stage can rely on the one before.
      if (!hasProblem(found)) {
        const std::size_t columns = hebrew::columnsOf(topic.name);
        if (columns > static_cast<std::size_t>(kMenuNameFits)) {
          found.push_back(
              problemAt(number, MessageId::TopicNameTooLong, {static_cast<int>(columns), kMenuNameFits}));
        } else if (std::optional<SetProblem> field =
                       gameTextProblem(topic.name, MessageId::TheTopicName, kMenuNameFits)) {
          found.push_back(*field);
        }
      }
      for (SetProblem& each : atLine(std::move(found), number)) set_.problems.push_back(std::move(each));
      // The new topic is not in the list yet, so it cannot match itself.
      for (const SetTopic& before : set_.topics) {
        if (!topic.name.empty() && before.name == topic.name)
          set_.problems.push_back(
              problemAt(number, MessageId::TopicNameTwice, {runtime::quoted(topic.name)}));
      }
    }
    set_.topics.push_back(std::move(topic));
  }

  void closeSection() {
    switch (section_) {
      case Section::Topic:
      case Section::Map:
        closeTopic();
        break;
      case Section::Instructions:
        closeInstructions();
        break;
      default:
        break;
    }
    // Cleared after the closing step has used the lines, so the next section starts empty.
    sectionLines_.clear();
    section_ = Section::None;
  }

  void closeTopic() {
    // The state stays Topic or Map only when openTopic has added a topic, so the last one owns the
    // collected lines.
    SetTopic& topic = set_.topics.back();
    const TopicFile file = topicFileOf(setQuestionFileStem(static_cast<int>(set_.topics.size())), 0,
                                       topic.map ? RoundKind::Map : RoundKind::Text);
    QuestionSource source = parseQuestionLines(sectionLines_, file);
    set_.problems.insert(set_.problems.end(), source.problems.begin(), source.problems.end());
    // A topic with no name goes by its position, such as 2 for the second.
    const std::string name =
        topic.name.empty() ? std::to_string(set_.topics.size()) : runtime::quoted(topic.name);
    if (source.questions.empty()) {
      set_.problems.push_back(problemAt(topic.line, MessageId::TopicWithoutQuestions, {name}));
    } else if (source.questions.size() > static_cast<std::size_t>(kMostQuestions)) {
      set_.problems.push_back(problemAt(topic.line, MessageId::TooManyQuestions, {name, kMostQuestions}));
    }
    topic.questions = std::move(source.questions);
  }

  void closeInstructions() {
    SetInstructions instructions;
    instructions.line = sectionLine_;
    instructions.lines = sectionLines_;
    // Blank lines at the end are dropped from what is kept; those at the start or in between stay.
    while (!instructions.lines.empty() && isBlankLine(instructions.lines.back().text))
      instructions.lines.pop_back();
    if (instructions.lines.empty()) {
      set_.problems.push_back(problemAt(sectionLine_, MessageId::InstructionsEmpty));
    } else {
      // The instructions are laid out here for the problems this finds; the resulting bytes are
      // not kept.
      const GameFileBytes placed = placedInstructionsBytes(sectionLines_);
      set_.problems.insert(set_.problems.end(), placed.problems.begin(), placed.problems.end());
    }
    set_.instructions = std::move(instructions);
  }

  void setting(int number, const std::string& text) {
    // The first equals sign splits the line, so a later one belongs to the value.
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos) {
      set_.problems.push_back(problemAt(number, MessageId::SettingForm));
      return;
    }
    const std::string key = trimmed(std::string_view(text).substr(0, equals));
    const std::string value = trimmed(std::string_view(text).substr(equals + 1));
    if (isSecondsKey(key)) {
      // The line is recorded before its value is checked, so a setting with a bad value still
      // counts as given and a second one is reported as a repeat.
      if (!firstSetting(number, key, secondsLine_)) return;
      const std::optional<int> seconds = wholeNumber(value);
      if (!seconds || *seconds < kFewestSeconds || *seconds > kMostSeconds) {
        set_.problems.push_back(problemAt(number, MessageId::SecondsValue,
                                          {kFewestSeconds, kMostSeconds, runtime::quoted(value)}));
        return;
      }
      set_.settings.seconds = seconds;
    } else if (isShowAnswerKey(key)) {
      if (!firstSetting(number, key, showAnswerLine_)) return;
      const std::optional<bool> show = yesOrNo(value);
      if (!show) {
        set_.problems.push_back(problemAt(number, MessageId::ShowAnswerValue, {runtime::quoted(value)}));
        return;
      }
      set_.settings.showAnswer = show;
    } else {
      set_.problems.push_back(problemAt(number, MessageId::UnknownSetting, {runtime::quoted(key)}));
    }
  }

  // The first time a setting is given; a second time is a problem.
  bool firstSetting(int number, const std::string& key, int& first) {
    // Zero means not given yet; any other number is the line of the first mention, which the
    // message quotes.
    if (first != 0) {
      set_.problems.push_back(problemAt(number, MessageId::SettingTwice, {runtime::quoted(key), first}));
      return false;
    }
    first = number;
    return true;
  }

  QuestionSet set_;
  Section section_ = Section::None;
  int sectionLine_ = 0;
  std::vector<SourceLine> sectionLines_;
  int instructionsLine_ = 0;
  int settingsLine_ = 0;
  int secondsLine_ = 0;
  int showAnswerLine_ = 0;
  bool textBeforeHeaderSaid_ = false;
  bool tooManyTopics_ = false;
};

}  // namespace

QuestionSet readQuestionSet(std::string_view bytes) {
  return SetReader().read(bytes);
}

}  // namespace chidon::sets
