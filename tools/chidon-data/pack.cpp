/*
 * Gathers the question file of each topic and the instructions, joins them into one set with
 * sets::packSet, and opens that text again in memory with sets::openQuestionSet. The output is
 * written only if this trial finds no problem; warnings let it through.
 */
#include "pack.h"

#include "files/data_files.h"
#include "files/topics.h"
#include "hebrew/hebrew_text.h"
#include "runtime/files.h"
#include "runtime/output/output_file.h"
#include "runtime/output/quote.h"
#include "sets/set_conversion.h"

namespace chidon::data {

PackResult packSources(const std::filesystem::path& source, const std::filesystem::path& out) {
  PackResult result;
  std::vector<sets::PackedTopic> topics;
  for (const Topic& topic : kTopics) {
    const std::filesystem::path path = source / "questions" / (topic.fileStem + ".txt");
    const runtime::Result<std::string> content = runtime::readWholeText(path.string());
    if (!content) {
      result.problems.push_back(content.error());
      // Going on with the next topic lets one run name every source that cannot be read. The
      // return after the instructions keeps an incomplete list from being packed.
      continue;
    }
    // The name as the menu shows it, back in logical order.
    topics.push_back({hebrew::fromGameText(topic.menuText), topic.round == RoundKind::Map, *content});
  }
  const runtime::Result<std::string> instructions =
      runtime::readWholeText((source / kInstructionsFile).string());
  if (!instructions) result.problems.push_back(instructions.error());
  if (!result.problems.empty()) return result;

  const std::string set = sets::packSet(topics, *instructions);
  // The findings are placed in the output's path, although that file has not been written yet.
  const sets::OpenedSet opened = sets::openQuestionSet(set);
  for (const sets::SetProblem& problem : opened.problems) {
    (problem.isWarning() ? result.warnings : result.problems)
        .push_back(sets::englishPlace(runtime::escaped(out.string()), problem));
  }
  if (!result.problems.empty()) return result;
  const runtime::Result<void> written = runtime::writeOutputFile(out.string(), set);
  if (!written) result.problems.push_back(written.error());
  return result;
}

}  // namespace chidon::data
