// The page's converter of question sets, a small module of its own that the page loads only when a set
// is opened: a .chidon file or a spreadsheet (.csv) read, checked and made into the game's files by the
// same code as the native program's (sets::openQuestionSet, sets::openSpreadsheet). The page hands the
// files to the game's module, or lists the problems.

#include <emscripten/emscripten.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/web/page_json.h"
#include "sets/csv_import.h"
#include "sets/set_conversion.h"

namespace chidon {
namespace {

// The last set opened: its files stay here for the page to copy, until the next.
std::vector<std::string> files;
std::string result;

std::string booleanJson(bool value) {
  return value ? "true" : "false";
}

// What the page reads of an opened set, as JSON:
//   {"playable":B,"problems":[{"line":N,"warning":B,"text":"..."}],"files":[{"name":"...","size":N}],
//    "topics":[{"name":"...","map":B}],"seconds":N|null,"showAnswer":B|null}
// each problem's text in Hebrew (UTF-8, logical order) with its line ("שורה 12: ..."), in line order.
std::string openedJson(const sets::OpenedSet& opened) {
  using platform::web::jsonQuoted;
  std::string json = "{\"playable\":" + booleanJson(opened.playable()) + ",\"problems\":[";
  for (const sets::SetProblem& problem : opened.problems) {
    if (json.back() != '[') json += ',';
    json += "{\"line\":" + std::to_string(problem.line) + ",\"warning\":" + booleanJson(problem.isWarning()) +
            ",\"text\":" + jsonQuoted(sets::hebrewLine(problem)) + '}';
  }
  json += "],\"files\":[";
  files.clear();
  for (const auto& [name, bytes] : opened.files) {
    if (json.back() != '[') json += ',';
    json += "{\"name\":" + jsonQuoted(name) + ",\"size\":" + std::to_string(bytes.size()) + '}';
    files.push_back(bytes);
  }
  json += "],\"topics\":[";
  for (const sets::SetTopic& topic : opened.set.topics) {
    if (json.back() != '[') json += ',';
    json += "{\"name\":" + jsonQuoted(topic.name) + ",\"map\":" + booleanJson(topic.map) + '}';
  }
  const sets::SetSettings& settings = opened.set.settings;
  json += "],\"seconds\":" + (settings.seconds ? std::to_string(*settings.seconds) : std::string("null"));
  json +=
      ",\"showAnswer\":" + (settings.showAnswer ? booleanJson(*settings.showAnswer) : std::string("null"));
  return json + '}';
}

}  // namespace
}  // namespace chidon

extern "C" {

// Opens the size bytes as a question set (spreadsheet: as a .csv); returns the JSON above, which stays
// valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* chidon_sets_open(const char* bytes, int size, int spreadsheet) {
  const std::string_view input(bytes, static_cast<std::size_t>(size));
  chidon::result = chidon::openedJson(spreadsheet != 0 ? chidon::sets::openSpreadsheet(input)
                                                       : chidon::sets::openQuestionSet(input));
  return chidon::result.c_str();
}

// The bytes of the last set's file number index, in the order of its "files" (their sizes there).
EMSCRIPTEN_KEEPALIVE const char* chidon_sets_file(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= chidon::files.size()) return nullptr;
  return chidon::files[static_cast<std::size_t>(index)].data();
}

// A spreadsheet's rows as the question set's text (UTF-8), for the editor and a link that carries it;
// valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* chidon_sets_sheet_text(const char* bytes, int size) {
  chidon::result = chidon::sets::importCsv(std::string_view(bytes, static_cast<std::size_t>(size))).set;
  return chidon::result.c_str();
}

}  // extern "C"
