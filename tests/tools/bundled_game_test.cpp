// Whole headless games on the bundled data set: the instructions as the viewer shows them, and every
// topic played once, then Esc at the stake and a key on the farewell screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "fixtures/headless_run.h"
#include "fixtures/png_file.h"
#include "fixtures/tool_files.h"

namespace chidon {

namespace {

TEST(BundledDataSet, PlaysEveryTopicToTheFarewellScreen) {
  // Names, then four rounds of a stake of 10, one for each topic, each answered; the answer keys
  // stand after the 2 seconds it takes the question to show. Esc at the fifth stake ends the game.
  const std::string script =
      "n abc<enter> def<enter>\n"
      "10<enter> 1 +2 1 +4\n"
      "10<enter> 2 +2 2 +4\n"
      "10<enter> 3 +2 3 +4\n"
      "10<enter> 4 +2 4 +4\n"
      "<esc> +2 x\n";
  for (const double seed : {1.0, 2.0, 3.0}) {
    SCOPED_TRACE(seed);
    fixtures::RunOptions options;
    options.seed = seed;
    const fixtures::HeadlessRun run =
        fixtures::runHeadless(fixtures::builtDataDir().string(), script, options);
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

}  // namespace

}  // namespace chidon
