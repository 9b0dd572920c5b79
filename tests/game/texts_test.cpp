// The texts compiled into the game are the bytes recorded beside their tables. The build checks that the
// tables convert to those bytes; this holds the constants the compiler made of them to the same record,
// so a text that changed on its way into the code cannot reach the screen either.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "files/topics.h"
#include "game/texts.h"

namespace chidon {

namespace {

// NAME -> bytes, from the lines "NAME HEX" of a check file.
std::map<std::string, std::string> recordedBytes(const std::string& path) {
  std::ifstream in(path);
  EXPECT_TRUE(in) << path;
  std::map<std::string, std::string> recorded;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string name;
    std::string hex;
    words >> name >> hex;
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
      bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    recorded[name] = bytes;
  }
  return recorded;
}

TEST(GameTexts, EachRecordedTextIsCompiledAsItsBytes) {
  const std::map<std::string, std::string> recorded =
      recordedBytes(CHIDON_SOURCE_DIR "/src/game/texts.check");
  ASSERT_FALSE(recorded.empty());
  for (const auto& [name, bytes] : recorded) {
    const texts::NamedText* text = nullptr;
    for (const texts::NamedText& candidate : texts::kAll) {
      if (candidate.name == name) text = &candidate;
    }
    ASSERT_NE(text, nullptr) << name;
    EXPECT_EQ(text->bytes, bytes) << name;
  }
}

TEST(GameTexts, EachRecordedTopicNameIsCompiledAsItsBytes) {
  const std::map<std::string, std::string> recorded =
      recordedBytes(CHIDON_SOURCE_DIR "/src/files/topics.check");
  ASSERT_FALSE(recorded.empty());
  for (const auto& [stem, bytes] : recorded) {
    const Topic* topic = nullptr;
    for (const Topic& candidate : kTopics) {
      if (candidate.fileStem == stem) topic = &candidate;
    }
    ASSERT_NE(topic, nullptr) << stem;
    EXPECT_EQ(topic->menuText, bytes) << stem;
  }
}

}  // namespace

}  // namespace chidon
