/*
 * Turns a question set, a spreadsheet or a directory of sources into one printable page.
 * sourcesDirectory and setFile each build the same PrintedSet, sharing printed for the single
 * question, and add what they find to the PrintResult passed in. printSet picks between them by
 * the kind of path and writes the page only when no problem was added.
 */
#include "print.h"

#include "files/topics.h"
#include "hebrew/hebrew_text.h"
#include "platform/common/outputs.h"
#include "printable_page.h"
#include "runtime/files.h"
#include "runtime/output/output_file.h"
#include "runtime/output/quote.h"
#include "runtime/result.h"
#include "set_file.h"
#include "sets/question_source.h"
#include "sets/set_name.h"
#include "sets/topic_files.h"

namespace chidon::data {

namespace {

PrintedQuestion printed(const sets::SourceQuestion& question) {
  PrintedQuestion out;
  out.text = question.text;
  if (question.place) {
    out.place = PrintedPlace{platform::decimal(question.place->latitude),
                             platform::decimal(question.place->longitude)};
  }
  // The right answer is kept as an index from 0: marks of '-', '-', '*', '-' give 2.
  for (std::size_t k = 0; k < 4; ++k) {
    out.answers[k] = question.answers[k];
    if (question.marks[k] == '*') out.right = static_cast<int>(k);
  }
  return out;
}

// A path written with a trailing slash has an empty filename, so the name comes from its parent:
// "lessons/data/" and "lessons/data" both give "data".
std::string nameOf(const std::filesystem::path& path) {
  return path.filename().empty() ? path.parent_path().filename().string() : path.filename().string();
}

// A directory of sources: the game's topics, with their names on the menu, from questions/STEM.txt.
PrintedSet sourcesDirectory(const std::filesystem::path& dir, PrintResult& result) {
  PrintedSet set{nameOf(dir), {}};
  // The index t is used for kTopicFiles here and for kTopics below, so the two tables must list
  // the topics in the same order; otherwise questions would appear under another topic's name.
  for (std::size_t t = 0; t < sets::kTopicFiles.size(); ++t) {
    const sets::TopicFile& topic = sets::kTopicFiles[t];
    const std::filesystem::path path = dir / "questions" / (std::string(topic.stem) + ".txt");
    const runtime::Result<std::string> content = runtime::readWholeText(path.string());
    if (!content) {
      result.problems.push_back(content.error());
      // The topic is left out of the set, but its problem already keeps the page from being
      // written; going on only serves to report the other topics too.
      continue;
    }
    const sets::QuestionSource source = sets::parseQuestionSource(*content, topic);
    for (const sets::SetProblem& problem : source.problems) {
      (problem.isWarning() ? result.warnings : result.problems)
          .push_back(sets::englishPlace(runtime::escaped(path.string()), problem));
    }
    PrintedTopic printedTopic{hebrew::fromGameText(kTopics[t].menuText), topic.map, {}};
    for (const sets::SourceQuestion& question : source.questions)
      printedTopic.questions.push_back(printed(question));
    set.topics.push_back(std::move(printedTopic));
  }
  return set;
}

// A question set, or a spreadsheet made one, as the game would play it.
PrintedSet setFile(const std::filesystem::path& path, PrintResult& result) {
  const SetFile read = readSetFile(path);
  result.problems.insert(result.problems.end(), read.problems.begin(), read.problems.end());
  result.warnings.insert(result.warnings.end(), read.warnings.begin(), read.warnings.end());
  // The page's title name is the file's without its extension: "animals.chidon" gives "animals".
  PrintedSet set{path.stem().string(), {}};
  for (const sets::SetTopic& topic : read.set.topics) {
    PrintedTopic printedTopic{topic.name, topic.map, {}};
    for (const sets::SourceQuestion& question : topic.questions)
      printedTopic.questions.push_back(printed(question));
    set.topics.push_back(std::move(printedTopic));
  }
  return set;
}

}  // namespace

PrintResult printSet(const std::filesystem::path& set, const std::filesystem::path& out) {
  PrintResult result;
  std::error_code error;
  PrintedSet printedSet;
  // The directory test comes first, so a directory named like a set file is still read as sources.
  // If the lookup fails, the answer is false and the name decides.
  if (std::filesystem::is_directory(set, error)) {
    printedSet = sourcesDirectory(set, result);
  } else if (sets::isSetFileName(set.string())) {
    printedSet = setFile(set, result);
  } else {
    result.problems.push_back(
        runtime::escaped(set.string()) +
        ": neither a question set (.chidon), a spreadsheet (.csv) nor a directory of sources");
  }
  // Also stops the empty PrintedSet of an unrecognised path from becoming a blank page.
  if (!result.problems.empty()) return result;
  if (const runtime::Result<void> written = runtime::writeOutputFile(out.string(), printablePage(printedSet));
      !written)
    result.problems.push_back(written.error());
  return result;
}

}  // namespace chidon::data
