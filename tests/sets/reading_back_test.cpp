// The screen's small rule that reads a visual line in logical order (runtime::logicalText, which the page
// reads the screen out with) undoes the conversion the build stores texts with: every text of the game's
// table, every topic's name and every question and answer of the bundled set, stored as the build stores
// it, reads back as its source was written.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "hebrew/hebrew_text.h"
#include "runtime/printed_text.h"

namespace chidon {

namespace {

struct Source {
  std::string where;
  std::string text;
};

// The quoted texts of a table (texts.txt, topics.txt), or the question and answer lines of a question
// source ("? ", "* ", "- "), each with its file and line.
std::vector<Source> sourceTexts(const std::filesystem::path& path, bool quoted) {
  std::ifstream in(path);
  EXPECT_TRUE(in) << path;
  std::vector<Source> texts;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    const std::string where = path.filename().string() + ":" + std::to_string(number);
    if (line.empty() || line[0] == '#') continue;
    const std::size_t open = line.find('"');
    if (quoted && open != std::string::npos) {
      texts.push_back({where, line.substr(open + 1, line.rfind('"') - open - 1)});
    } else if (!quoted && line.size() > 2 && line[1] == ' ' &&
               (line[0] == '?' || line[0] == '*' || line[0] == '-')) {
      texts.push_back({where, line.substr(2)});
    }
  }
  return texts;
}

TEST(ReadingBack, EveryStoredTextOfTheGameAndTheBundledSetReadsAsWritten) {
  const std::filesystem::path root = CHIDON_SOURCE_DIR;
  std::vector<Source> texts = sourceTexts(root / "src/game/texts.txt", true);
  const std::vector<Source> topics = sourceTexts(root / "src/files/topics.txt", true);
  texts.insert(texts.end(), topics.begin(), topics.end());
  for (const auto& file : std::filesystem::directory_iterator(root / "data/questions")) {
    const std::vector<Source> questions = sourceTexts(file.path(), false);
    texts.insert(texts.end(), questions.begin(), questions.end());
  }
  ASSERT_GT(texts.size(), 600u) << "the game's texts and the bundled set's questions and answers";
  for (const Source& source : texts) {
    const runtime::Result<std::string> stored = hebrew::toGameText(source.text);
    ASSERT_TRUE(stored) << source.where << ": " << stored.error();
    EXPECT_EQ(runtime::logicalText(*stored), source.text) << source.where;
  }
}

}  // namespace

}  // namespace chidon
