// chidon-textgen: the game's texts and its topic table, written as UTF-8 tables, into the C++ constants
// the game compiles, at build time and on the build machine, so the game itself needs no conversion.

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "runtime/files.h"
#include "runtime/output/output_file.h"
#include "text_table.h"

namespace chidon {

namespace {

constexpr const char* kUsage =
    "chidon-textgen: usage: chidon-textgen texts TABLE CHECK OUT    the game's texts (game/texts.txt) as "
    "C++\n"
    "chidon-textgen: usage: chidon-textgen topics TABLE CHECK OUT   the topic table (files/topics.txt) as "
    "C++\n"
    "chidon-textgen: CHECK records the bytes each text is known to give; a text that gives others is a\n"
    "chidon-textgen: problem. Exit codes: 0 written, 1 problems found (nothing written), 2 bad command "
    "line\n";

// Returns 1, the exit code for problems found, so a caller can report and leave with one return
// statement.
int problems(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) std::cerr << "chidon-textgen: " << line << "\n";
  return 1;
}

// A table, or the output before, read whole through the game's own reader.
runtime::Result<std::string> readText(const std::filesystem::path& path) {
  const runtime::Result<std::vector<std::uint8_t>> bytes = runtime::readWholeFile(path.string());
  if (!bytes) return runtime::fail(bytes.error());
  return std::string(bytes->begin(), bytes->end());
}

// Written only when it changes, so that a build with the same tables compiles nothing again.
int writeIfChanged(const std::filesystem::path& path, const std::string& content) {
  const runtime::Result<std::string> old = readText(path);
  if (old && *old == content) return 0;
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  const runtime::Result<void> written = runtime::writeOutputFile(path.string(), content);
  if (!written) return problems({written.error()});
  return 0;
}

template <typename Rows, typename Texts, typename Source>
int generate(const std::vector<std::string>& args, Rows readRows, Texts textsOf, Source sourceOf) {
  const std::string& table = args[1];
  const std::string& check = args[2];
  const runtime::Result<std::string> tableContent = readText(table);
  if (!tableContent) return problems({tableContent.error()});
  const runtime::Result<std::string> checkContent = readText(check);
  if (!checkContent) return problems({checkContent.error()});
  const auto rows = readRows(*tableContent, table);
  if (!rows) return problems({rows.error()});
  const std::vector<std::string> wrong = textgen::checkBytes(textsOf(*rows), *checkContent, check, table);
  if (!wrong.empty()) return problems(wrong);
  return writeIfChanged(args[3], sourceOf(*rows, table));
}

int run(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() != 4 || (args[0] != "texts" && args[0] != "topics")) {
    std::cerr << kUsage;
    return 2;
  }
  if (args[0] == "texts") {
    return generate(
        args, textgen::readTexts, [](const std::vector<textgen::TableText>& texts) { return texts; },
        textgen::textsSource);
  }
  return generate(
      args, textgen::readTopics,
      [](const std::vector<textgen::TopicRow>& topics) {
        std::vector<textgen::TableText> names;
        for (const textgen::TopicRow& topic : topics) names.push_back(topic.name);
        return names;
      },
      textgen::topicsSource);
}

}  // namespace

}  // namespace chidon

int main(int argc, char** argv) {
  return chidon::run(argc, argv);
}
