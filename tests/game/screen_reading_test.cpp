// What the game says it waits for, and its screens read out as a reader hears them: the hint beside each
// key wait (--state's waitingFor) and the printed texts of the screen in logical order. (That every text
// of the game and of the bundled questions reads back as written: tests/sets/reading_back_test.cpp.)

#include <gtest/gtest.h>

#include "files/topics.h"
#include "game/texts.h"
#include "play.h"
#include "runtime/machine.h"
#include "runtime/printed_text.h"

namespace chidon {

namespace {

TEST(ScreenReading, LatinRunsDigitsAndBracketsReadAsTheyStand) {
  struct Case {
    std::string visual;
    std::string logical;
    const char* rule;
  };
  const Case cases[] = {
      {"1) \x81\x80", "\xD7\x90\xD7\x91 (1",
       "a number before a Hebrew answer is read after it, its bracket turned"},
      {"\x80 F10 \x81", "\xD7\x91 F10 \xD7\x90", "a Latin run keeps its order inside Hebrew"},
      {"\x80 10000 \x81", "\xD7\x91 10000 \xD7\x90", "a number keeps its digits' order"},
      {"3-1 \x80", "\xD7\x90 3-1", "what stands between two digits stays inside their run"},
      {"", "", "nothing reads as nothing"},
  };
  for (const Case& c : cases) EXPECT_EQ(runtime::logicalText(c.visual), c.logical) << c.rule;
}

std::vector<std::string> screenTexts() {
  std::vector<std::string> texts;
  for (const runtime::PrintedLine& line : runtime::printedLines(runtime::machine().video))
    texts.push_back(line.text);
  return texts;
}

// The names of the start of every game (fixtures::kStart) as they read.
const std::string kRight = "\xD7\xA9\xD7\xA0";  // שנ
const std::string kLeft = "\xD7\x91\xD7\x92";   // בג

std::string logical(std::string_view visual) {
  return runtime::logicalText(visual);
}

TEST(ScreenReading, EachScreenSaysWhatTheGameWaitsForAndReadsInOrder) {
  const double seed = fixtures::seedWhereBegins(fixtures::kRightName);
  std::vector<std::string> menu{kRight + " " + logical(texts::kMenuTitle).substr(1)};
  for (std::size_t i = 0; i < kTopics.size(); ++i)
    menu.push_back(logical(kTopics[i].menuText) + " ." + std::to_string(i + 1));
  struct Case {
    std::string script;  // after the start's names, or the whole script when whole
    bool whole;
    const char* waitingFor;
    int choices;                     // the keys from 1 that choose there
    std::vector<std::string> texts;  // empty: not looked at
    const char* rule;
  };
  const Case cases[] = {
      {"",
       true,
       "yes-no",
       0,
       {logical(texts::kGreeting), logical(texts::kInstructionsOffer)},
       "the greeting asks yes or no"},
      {"F", true, "any-key", 0, {}, "the instructions wait for any key"},
      {"n a",
       true,
       "name",
       0,
       {logical(texts::kRightNamePrompt) + " \xD7\xA9"},
       "the first name, one letter typed"},
      {"",
       false,
       "stake",
       0,
       {"150 " + kRight, "150 " + kLeft, kRight + " " + logical(texts::kBetPrompt).substr(1)},
       "the stake, under the scores"},
      {"25<enter>", false, "topic", 4, menu, "the topic menu names each topic with its key"},
      {"150<enter> 2 +21", false, "any-key", 0, {}, "the victory waits for any key"},
      {"<esc>", false, "any-key", 0, {}, "the farewell waits for any key"},
      {"<esc> x", false, "nothing", 0, {}, "after the farewell's key the game waits for nothing"},
  };
  fixtures::RunOptions options;
  options.seed = seed;
  for (const Case& c : cases) {
    const fixtures::HeadlessRun run = c.whole
                                          ? fixtures::runHeadless(fixtures::defaultData(), c.script, options)
                                          : fixtures::play(c.script, seed);
    EXPECT_EQ(run.state.at("waitingFor").text, c.waitingFor) << c.rule;
    EXPECT_EQ(run.number("choices"), c.choices) << c.rule;
    if (!c.texts.empty()) {
      EXPECT_EQ(screenTexts(), c.texts) << c.rule;
    }
  }
}

}  // namespace

}  // namespace chidon
