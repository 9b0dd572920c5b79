// Whole headless games on the bundled data set: the instructions as the viewer shows them, and every
// topic played once, then Esc at the stake and a key on the farewell screen; and the bundled set packed
// as one question set, which gives the game the same files and plays the same questions.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "files/data_files.h"
#include "files/topics.h"
#include "fixtures/headless_run.h"
#include "fixtures/png_file.h"
#include "fixtures/tool_files.h"
#include "runtime/fields.h"
#include "runtime/font.h"
#include "sets/set_for_run.h"

namespace chidon {

namespace {

// Names, then four rounds of a stake of 10, one for each topic, each answered; the answer keys stand
// after the 2 seconds it takes the question to show. Esc at the fifth stake ends the game.
const std::string kEveryTopic =
    "n abc<enter> def<enter>\n"
    "10<enter> 1 +2 1 +4\n"
    "10<enter> 2 +2 2 +4\n"
    "10<enter> 3 +2 3 +4\n"
    "10<enter> 4 +2 4 +4\n"
    "<esc> +2 x\n";

const std::string kBundledSet = CHIDON_BINARY_DIR "/bundled.chidon";

// The question screen shows text on its row 7 from column 3: each cell's pixels are the glyph's.
bool questionStandsAt(const fixtures::PngFile& shot, const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto& glyph = runtime::kFont8x8[static_cast<std::uint8_t>(text[i])];
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        const bool ink = shot.at(static_cast<int>(2 + i) * 8 + x, 6 * 8 + y) != 0;
        if (ink != (((glyph[static_cast<std::size_t>(y)] >> (7 - x)) & 1) != 0)) return false;
      }
    }
  }
  return true;
}

TEST(BundledDataSet, PlaysEveryTopicToTheFarewellScreen) {
  for (const double seed : {1.0, 2.0, 3.0}) {
    SCOPED_TRACE(seed);
    fixtures::RunOptions options;
    options.seed = seed;
    const fixtures::HeadlessRun run =
        fixtures::runHeadless(fixtures::builtDataDir().string(), kEveryTopic, options);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.ending(), "farewell");
    EXPECT_EQ(run.number("wheelCached"), 1);
    EXPECT_EQ(run.number("mapCached"), 1);
    // Four stakes of 10 were settled: each won 20 or lost 10.
    const double change = run.number("rightScore") + run.number("leftScore") - 300;
    const int won = static_cast<int>(std::lround((change + 40) / 30));
    EXPECT_GE(won, 0);
    EXPECT_LE(won, 4);
    EXPECT_EQ(change, 30 * won - 40);
  }
}

TEST(BundledDataSet, TheInstructionsStandAtTheRightAndNeverInADarkColour) {
  fixtures::RunOptions withShot;
  withShot.shot = true;
  const fixtures::HeadlessRun run = fixtures::runHeadless(fixtures::builtDataDir().string(), "f", withShot);
  ASSERT_EQ(run.ending(), "script-ended") << run.errors;
  const runtime::Result<fixtures::PngFile> shot = fixtures::readPng(run.file("end.png"));
  ASSERT_TRUE(shot) << shot.error();
  ASSERT_EQ(shot->width, 640) << "the text screen, cells of 8x16";
  int rowsWithText = 0;
  for (int row = 1; row <= 25; ++row) {
    SCOPED_TRACE(row);
    int ink = 0;
    int rightmost = -1;
    for (int y = (row - 1) * 16; y < row * 16; ++y) {
      for (int x = 0; x < 640; ++x) {
        if (shot->at(x, y) == 0) continue;
        ink = shot->at(x, y);
        rightmost = std::max(rightmost, x);
      }
    }
    if (rightmost < 0) continue;
    ++rowsWithText;
    // Dark blue, dark red and dark grey stand below 3:1 on black; line n is drawn in (n - 1) % 14 + 1.
    const int colour = (row - 1) % 14 + 1;
    EXPECT_TRUE(colour != 1 && colour != 4 && colour != 8) << "text in colour " << colour;
    EXPECT_EQ(ink, colour);
    // Each line ends in column 79, one short of the screen's edge, where a Hebrew line begins.
    EXPECT_EQ(rightmost / 8 + 1, 79);
    EXPECT_LE(row, 24) << "the whole text stands on the screen without scrolling";
  }
  EXPECT_GE(rowsWithText, 15);
}

TEST(BundledSet, GivesTheGameTheFilesOfTheBundledDataDirectory) {
  const runtime::Result<sets::SetForRun> opened = sets::openSetForRun(kBundledSet);
  ASSERT_TRUE(opened) << opened.error();
  ASSERT_TRUE(opened->playable);
  EXPECT_TRUE(opened->lines.empty()) << "not even a warning: " << opened->lines.front();
  std::string table = "10,0," + std::to_string(kTopics.size()) + "\r\n";
  for (std::size_t t = 0; t < kTopics.size(); ++t) {
    const Topic& topic = kTopics[t];
    const std::string file = "topic" + std::to_string(t + 1) + ".trv";
    SCOPED_TRACE(file);
    ASSERT_EQ(opened->files.count(file), 1u);
    EXPECT_EQ(opened->files.at(file),
              fixtures::readFile(fixtures::builtDataDir() / questionFileName(topic.fileStem)));
    table += std::string(topic.round == RoundKind::Map ? "map," : "text,") +
             std::to_string(topic.questionCount) + ",topic" + std::to_string(t + 1) + "," + topic.menuText +
             "\r\n";
  }
  EXPECT_EQ(opened->files.at(std::string(kInstructionsFile)),
            fixtures::readFile(fixtures::builtDataDir() / kInstructionsFile));
  EXPECT_EQ(opened->files.at("quiz.txt"), table) << "the original's names, counts and seconds";
}

TEST(BundledSet, PlaysTheBundledQuestions) {
  // The question texts of the bundled blessings, as the game reads them.
  std::vector<std::string> blessings;
  const std::vector<runtime::Field> fields = runtime::splitFields(
      fixtures::readFile(fixtures::builtDataDir() / questionFileName(kTopics[0].fileStem)));
  for (std::size_t f = 0; f < fields.size(); f += 5) blessings.push_back(fields[f].text);
  for (const double seed : {1.0, 2.0}) {
    SCOPED_TRACE(seed);
    fixtures::TempDir directory("bundled-set");
    const std::string question = directory.file("question.png");
    fixtures::RunOptions options;
    options.seed = seed;
    options.extraArgs = {kBundledSet};
    const fixtures::HeadlessRun run = fixtures::runHeadlessIn(
        std::move(directory), fixtures::builtDataDir().string(),
        "n abc<enter> def<enter>\n+8 10<enter> 1 +1.5 <shot:" + question +
            "> +0.5 1 +4\n10<enter> 2 +2 2 +4\n10<enter> 3 +2 3 +4\n10<enter> 4 +2 4 +4\n<esc> +2 x\n",
        options);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.ending(), "farewell");
    const runtime::Result<fixtures::PngFile> shot = fixtures::readPng(question);
    ASSERT_TRUE(shot) << shot.error();
    // The question's row of the screen holds one of the bundled questions, set from column 3.
    const auto shown = std::find_if(blessings.begin(), blessings.end(),
                                    [&](const std::string& text) { return questionStandsAt(*shot, text); });
    EXPECT_NE(shown, blessings.end()) << "the first question is a bundled blessing";
  }
}

}  // namespace

}  // namespace chidon
