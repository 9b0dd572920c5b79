/*
 * Converts a question set into the files the game reads, held in memory as names and bytes, and
 * packs existing sources into the text of one set. openQuestionSet reads and checks the bytes
 * first and goes on to setGameFiles when the set is playable; that builds a question file for each
 * topic, the instructions and the topic table. The table and the question files are tied together
 * by the stems from setQuestionFileStem. A problem found at either stage leaves the result without
 * files. packSet stands apart from that path and does not check what it packs.
 */
#include "sets/set_conversion.h"

#include "files/data_files.h"
#include "files/quiz.h"
#include "hebrew/hebrew_text.h"
#include "sets/game_files.h"
#include "sets/source_conversion.h"
#include "sets/source_lines.h"
#include "sets/topic_files.h"

namespace chidon::sets {

namespace {

// A failure in either step ends as an empty name and is not reported, so the name must have been
// checked before.
std::string gameName(const std::string& utf8) {
  const runtime::Result<std::string> text = hebrew::toGameText(utf8);
  const runtime::Result<std::string> field = fieldForGame(text ? *text : std::string());
  return field ? *field : std::string();
}

// The set's topic table with its settings (files/quiz.h reads it).
std::string quizFile(const QuestionSet& set) {
  // The first line holds the seconds, show-answer as 1 or 0, and the number of topics: two topics
  // without settings give 10, 0, 2. The defaults are filled in here, while the set itself keeps
  // them unset.
  std::string bytes =
      lineForGame({std::to_string(set.settings.seconds.value_or(kDefaultSeconds)),
                   set.settings.showAnswer.value_or(false) ? "1" : "0", std::to_string(set.topics.size())});
  for (std::size_t n = 0; n < set.topics.size(); ++n) {
    const SetTopic& topic = set.topics[n];
    bytes +=
        lineForGame({std::string(topic.map ? kMapKind : kTextKind), std::to_string(topic.questions.size()),
                     setQuestionFileStem(static_cast<int>(n + 1)), gameName(topic.name)});
  }
  return bytes;
}

// Real lines count from 1, so 0 marks a line that stands nowhere in the teacher's file.
std::vector<SourceLine> unnumbered(const std::vector<std::string>& lines) {
  std::vector<SourceLine> numberedLines;
  for (const std::string& line : lines) numberedLines.push_back({0, line});
  return numberedLines;
}

}  // namespace

std::string setQuestionFileStem(int topic) {
  return "topic" + std::to_string(topic);
}

// The length varies with the set: 12 fixed lines, one for each topic, and one each when there is a
// map topic and when show-answer is on. With 1 to 4 topics that makes 13 to 18 lines.
std::vector<std::string> madeInstructions(const QuestionSet& set) {
  const int seconds = set.settings.seconds.value_or(kDefaultSeconds);
  const std::size_t topics = set.topics.size();
  std::vector<std::string> lines = {
      "חידון לשני שחקנים - הוראות המשחק",
      "",
      "שני שחקנים יושבים מול המחשב: אחד מימין ואחד משמאל. כל אחד מתחיל עם 150 נקודות.",
      "קודם מקליד את שמו השחקן שיושב מימין, ואחריו השחקן שיושב משמאל; Enter מסיים שם.",
      "ההגרלה קובעת מי פותח. בכל תור השחקן מקליד סכום הימור, לכל היותר הנקודות שיש לו,",
      "ולוחץ Enter (הסכום נקלט מעצמו אחרי הספרה הרביעית). המקש Backspace מוחק אותו.",
      topics == 1 ? std::string("אחר כך בוחרים את הנושא במקש 1:")
                  : "אחר כך בוחרים נושא במקשים 1 עד " + std::to_string(topics) + ":",
  };
  // One line explains the map however many map topics there are, so it waits until all the topics
  // have been seen.
  bool map = false;
  for (std::size_t n = 0; n < topics; ++n) {
    lines.push_back(std::to_string(n + 1) + " - " + set.topics[n].name);
    map = map || set.topics[n].map;
  }
  if (map) lines.emplace_back("בנושא של מפה, המקום שעליו שואלים מסומן על המפה.");
  // Hebrew says "one second" with a singular noun before the number, so 1 cannot share the wording
  // of the other values.
  lines.push_back(seconds == 1 ? std::string("מופיעה שאלה עם ארבע תשובות: עונים במקשים 1 עד 4 תוך שנייה אחת.")
                               : "מופיעה שאלה עם ארבע תשובות: עונים במקשים 1 עד 4 תוך " +
                                     std::to_string(seconds) + " שניות.");
  lines.emplace_back("תשובה נכונה מזכה בפי שניים מסכום ההימור; תשובה שגויה או אי-מענה מורידים אותו.");
  if (set.settings.showAnswer.value_or(false))
    lines.emplace_back("אחרי תשובה שגויה או אי-מענה, התשובה הנכונה מסומנת על המסך.");
  lines.emplace_back("המנצח: מי שעובר את 10000 הנקודות, או מי שליריבו נשאר פחות מנקודה אחת.");
  lines.emplace_back("המקש Esc בזמן ההימור, בבחירת הנושא או בזמן שאלה מסיים את המשחק.");
  lines.emplace_back("לחצו על מקש כלשהו כדי להתחיל. בהצלחה!");
  return lines;
}

SetGameFiles setGameFiles(const QuestionSet& set) {
  SetGameFiles made;
  // The result is then empty, without problems of its own; the reasons are in set.problems.
  if (!set.playable()) return made;
  for (std::size_t n = 0; n < set.topics.size(); ++n) {
    made.files[questionFileName(setQuestionFileStem(static_cast<int>(n + 1)))] =
        questionFileOf(set.topics[n].questions);
  }
  // A set's own instructions stand at their lines; made ones at none.
  const GameFileBytes instructions =
      placedInstructionsBytes(set.instructions ? set.instructions->lines : unnumbered(madeInstructions(set)));
  made.problems = instructions.problems;
  made.files[std::string(kInstructionsFile)] = instructions.bytes;
  made.files[std::string(kQuizFile)] = quizFile(set);
  // All or nothing: the question files made above go too, so a caller never gets part of a set.
  // Warnings leave the files in place.
  if (hasProblem(made.problems)) made.files.clear();
  return made;
}

OpenedSet openQuestionSet(std::string_view bytes) {
  OpenedSet opened;
  opened.set = readQuestionSet(bytes);
  // A copy, since the conversion may add to it: set.problems stays as the reader left it, and
  // OpenedSet::playable judges by the longer list.
  opened.problems = opened.set.problems;
  if (!opened.set.playable()) return opened;
  SetGameFiles files = setGameFiles(opened.set);
  // The reader has said every warning of the instructions already; only a problem would be news.
  for (SetProblem& problem : files.problems) {
    if (!problem.isWarning()) opened.problems.push_back(std::move(problem));
  }
  opened.files = std::move(files.files);
  sortByLine(opened.problems);
  return opened;
}

std::string packSet(const std::vector<PackedTopic>& topics, std::string_view instructionsSource) {
  std::string set =
      "# A question set of chidon: the bundled questions, to start a set of your own from. UTF-8 text,\n"
      "# Hebrew as it is typed. [topic] NAME or [map] NAME begins a topic of the menu (1 to 4 of them),\n"
      "# its questions after it: \"? the question\", for a map \"@ LAT, LON\", then \"* the right answer\"\n"
      "# and three \"- a wrong answer\" in the order shown, a blank line between questions. [settings]\n"
      "# takes \"seconds = N\" (1 to 60) and \"show-answer = yes\"; without [instructions] the game makes\n"
      "# its own from the topics' names. A line that begins with # is a comment.\n"
      "# Play it:  chidon THIS-FILE.chidon     Check it:  chidon-data check THIS-FILE.chidon\n\n";
  set += "[instructions]\n";
  const std::vector<std::string> lines = sourceLines(instructionsSource);
  // Rows count from 1, as isDarkInstructionRow is given them. A dark row that does hold text is
  // kept.
  for (std::size_t row = 1; row <= lines.size(); ++row) {
    // The set's placing leaves the dark rows empty itself.
    const bool blank = isBlankLine(lines[row - 1]);
    if (!blank || !isDarkInstructionRow(static_cast<int>(row))) set += lines[row - 1] + "\n";
  }
  for (const PackedTopic& topic : topics) {
    set += "\n" + std::string(topic.map ? "[map] " : "[topic] ") + topic.name + "\n\n";
    // Going through sourceLines drops a byte order mark, which would otherwise land in the middle
    // of the set. Each line gets its own newline, so the next header starts on a fresh line even
    // when the source did not end with one.
    for (const std::string& line : sourceLines(topic.source)) set += line + "\n";
  }
  return set;
}

}  // namespace chidon::sets
