// The question files, text topics and the map topic, on any bytes. The first byte picks the kind and
// how many questions the topic draws from, the next three the draw; the rest is the file. A question is
// read whole, or the run ends with a one-line report naming the file. No field holds a line end, a
// Ctrl-Z, or (unless quoted) a comma, and fields come in line order.

#include <cstddef>
#include <cstdint>
#include <string>

#include "files/question_file.h"
#include "fuzz_support.h"
#include "runtime/fields.h"
#include "runtime/machine.h"

namespace chidon {

namespace {

void requireField(const std::string& text, bool quoted) {
  fuzz::require(text.find_first_of("\r\n\x1A") == std::string::npos, "a field holds a line end or a Ctrl-Z");
  fuzz::require(quoted || text.find(',') == std::string::npos, "a plain field holds a comma");
}

void requireSplitRules(std::string_view bytes) {
  int line = 1;
  for (const runtime::Field& field : runtime::splitFields(bytes)) {
    requireField(field.text, field.quoted);
    fuzz::require(field.line >= line, "fields come in line order");
    line = field.line;
    fuzz::require(field.quoted || (!field.text.starts_with(' ') && !field.text.starts_with('\t')),
                  "leading blanks are skipped");
  }
}

int fuzzOne(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  const bool map = (data[0] & 1) != 0;
  const auto count = static_cast<std::int16_t>(1 + ((data[0] >> 1) & 7));
  const auto draw = static_cast<std::uint32_t>(data[1] | (data[2] << 8) | (data[3] << 16));
  const std::string_view file = fuzz::asText(data + 4, size - 4);
  requireSplitRules(file);

  const std::string path = fuzz::scratch().write("fuzz.trv", {data + 4, size - 4});
  runtime::resetMachine();
  runtime::machine().dataDirectory = fuzz::scratch().path().string();
  runtime::machine().randomState = draw;
  const Topic topic{"fuzz", count, map ? RoundKind::Map : RoundKind::Text, 1, "fuzz"};
  try {
    if (map) {
      const SiteQuestion question = readSiteQuestion(topic);
      requireField(question.text, true);
      for (const Text& answer : question.answers) requireField(answer, true);
    } else {
      const Question question = readQuestion(topic);
      requireField(question.text, true);
      for (const Text& answer : question.answers) requireField(answer, true);
    }
  } catch (const runtime::ProgramEnd& end) {
    fuzz::requireFileReport(end, path);
    fuzz::require(end.message.find("ends too soon") != std::string::npos,
                  "a question file fails only by ending too soon", end.message);
  }
  return 0;
}

}  // namespace

}  // namespace chidon

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return chidon::fuzzOne(data, size);
}
