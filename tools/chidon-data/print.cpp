#include "print.h"

#include "files/topics.h"
#include "hebrew/hebrew_text.h"
#include "platform/common/outputs.h"
#include "printable_page.h"
#include "runtime/result.h"
#include "sets/question_source.h"
#include "sets/topic_files.h"
#include "sets/whole_file.h"

namespace chidon::data {

namespace {

PrintedQuestion printed(const sets::SourceQuestion& question) {
  PrintedQuestion out;
  out.text = question.text;
  if (question.place) {
    out.place = PrintedPlace{platform::decimal(question.place->latitude),
                             platform::decimal(question.place->longitude)};
  }
  for (std::size_t k = 0; k < 4; ++k) {
    out.answers[k] = question.answers[k];
    if (question.marks[k] == '*') out.right = static_cast<int>(k);
  }
  return out;
}

// A directory of sources: the game's topics, with their names on the menu, from questions/STEM.txt.
PrintedSet sourcesDirectory(const std::filesystem::path& dir, PrintResult& result) {
  PrintedSet set;
  set.title = dir.filename().empty() ? dir.parent_path().filename().string() : dir.filename().string();
  for (std::size_t t = 0; t < sets::kTopicFiles.size(); ++t) {
    const sets::TopicFile& topic = sets::kTopicFiles[t];
    const std::filesystem::path path = dir / "questions" / (std::string(topic.stem) + ".txt");
    const runtime::Result<std::string> content = sets::readWholeFile(path);
    if (!content) {
      result.problems.push_back(content.error());
      continue;
    }
    const sets::QuestionSource source = sets::parseQuestionSource(*content, topic);
    for (const std::string& problem : source.problems)
      result.problems.push_back(path.string() + ":" + problem);
    PrintedTopic printedTopic{hebrew::fromGameText(kTopics[t].menuText), topic.map, {}};
    for (const sets::SourceQuestion& question : source.questions)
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
  if (std::filesystem::is_directory(set, error)) {
    printedSet = sourcesDirectory(set, result);
  } else {
    result.problems.push_back(set.string() +
                              ": neither a question set (.chidon), a spreadsheet (.csv) nor a "
                              "directory of sources");
  }
  if (!result.problems.empty()) return result;
  if (const runtime::Result<void> written = platform::writeFile(out.string(), printablePage(printedSet));
      !written)
    result.problems.push_back(written.error());
  return result;
}

}  // namespace chidon::data
