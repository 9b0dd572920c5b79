// Victory by both rules, the squares animation with its tones, and the farewell screen.

#include <gtest/gtest.h>

#include "play.h"
#include "runtime/render.h"

namespace {

using game_tests::kLeftName;
using game_tests::kRightName;
using game_tests::play;
using game_tests::readShot;
using game_tests::textAt;

// Answer 1 is right in the default data, answer 2 wrong. The first player is A, the second B.
// A falls to exactly 1 and goes on, then to 0: B wins.
const char* kLowScript = "149<enter> 1 2  1<enter> 1 1  1<enter> 1 2";
// A climbs to exactly 10000 and goes on, then to 10002: A wins.
const char* kHighScript =
    "150<enter> 1 1  1<enter> 1 2  450<enter> 1 1  1<enter> 1 2  1350<enter> 1 1  1<enter> 1 2  "
    "2975<enter> 1 1  1<enter> 1 2  1<enter> 1 1";

struct VictoryCase {
  const char* script;
  std::string first;
  std::string winner;
  double firstScore, secondScore;
  const char* rule;
};

TEST(Victory, EitherRuleNamesTheWinnerAndOneKeyLeadsToTheFarewell) {
  const VictoryCase cases[] = {
      {kLowScript, kRightName, kLeftName, 0, 152, "the right player falls below 1"},
      {kLowScript, kLeftName, kRightName, 0, 152, "the left player falls below 1"},
      {kHighScript, kRightName, kRightName, 10002, 146, "the right player rises above 10000"},
      {kHighScript, kLeftName, kLeftName, 10002, 146, "the left player rises above 10000"},
  };
  for (const VictoryCase& c : cases) {
    const double seed = game_tests::seedWhereBegins(c.first);
    fixtures::RunOptions withShot;
    withShot.shot = true;
    withShot.seed = seed;
    const auto run = fixtures::runHeadless(game_tests::defaultData(),
                                           std::string(game_tests::kStart) + c.script, withShot);
    ASSERT_EQ(run.ending(), "script-ended") << c.rule;
    const bool rightFirst = c.first == kRightName;
    EXPECT_EQ(run.number(rightFirst ? "rightScore" : "leftScore"), c.firstScore) << c.rule;
    EXPECT_EQ(run.number(rightFirst ? "leftScore" : "rightScore"), c.secondScore) << c.rule;
    const game_tests::Shot shot = readShot(run.file("end.png"));
    // "! דובכה לכ !חצינ ": ... won! well done!, then the winner's name
    EXPECT_EQ(textAt(shot, 12, 11, 19), "! \x83\x85\x81\x8B\x84 \x8C\x8B !\x87\x96\x89\x90 " + c.winner)
        << c.rule;
    EXPECT_EQ(game_tests::inkOf(shot, 12, 11), 11) << c.rule;

    const auto afterKey = play(std::string(c.script) + " x", seed);
    EXPECT_EQ(afterKey.ending(), "script-ended") << c.rule << ": the farewell waits for its own key";
    const auto ended = play(std::string(c.script) + " x y", seed);
    EXPECT_EQ(ended.exitCode, 0) << c.rule;
    EXPECT_EQ(ended.ending(), "farewell") << c.rule;
  }
}

TEST(Victory, TheSquaresSoundCellByCellAndTheDrawingKeepsPaceWithTheQueue) {
  const double seed = game_tests::seedWhereBegins(kRightName);
  fixtures::TempDir directory("victory");
  const std::string middle = directory.file("middle.png");
  fixtures::RunOptions withShot;
  withShot.shot = true;
  withShot.seed = seed;
  const auto run = fixtures::runHeadlessIn(
      std::move(directory), game_tests::defaultData(),
      std::string(game_tests::kStart) + kLowScript + " +2 <shot:" + middle + ">", withShot);
  // All 2310 tones in order: 33 a cell, a cell one step down or right 32 Hz higher. Their length is
  // 0.0433 ticks to the nearest sample of the speaker's timeline.
  std::vector<double> heard;
  for (const fixtures::ToneRow& tone : run.tones)
    if (std::abs(tone.durationSeconds - 0.0433 / 18.2) < 1.5 / 48000) heard.push_back(tone.frequencyHz);
  ASSERT_EQ(heard.size(), 2310u);
  for (std::size_t i = 0; i < heard.size(); ++i) {
    const int column = static_cast<int>(i / (7 * 33));
    const int row = static_cast<int>(i / 33 % 7);
    ASSERT_NEAR(heard[i], 1 + 32 * column + 1 + 32 * row + 138, 0.01) << "tone " << i;
  }

  // Two seconds in, the first cells are drawn and the last not yet; at the end all are.
  const game_tests::Shot during = readShot(middle);
  const game_tests::Shot done = readShot(run.file("end.png"));
  EXPECT_EQ(during.at(2, 2), 39);
  EXPECT_EQ(during.at(18, 18), 55);
  EXPECT_EQ(during.at(290, 194), 0);
  EXPECT_EQ(done.at(290, 194), 39);
  EXPECT_EQ(done.at(306, 199), 44) << "cells reaching past the edge are cut there";
  EXPECT_EQ(done.at(3, 3), 40);
  EXPECT_EQ(done.at(18, 18), 55);
  EXPECT_EQ(done.at(1, 1), 0);
}

TEST(Farewell, FillsTheEllipseAndTheGlowEndsBlack) {
  fixtures::TempDir directory("farewell");
  const std::string glowing = directory.file("glowing.png");
  fixtures::RunOptions withShot;
  withShot.shot = true;
  const auto run = fixtures::runHeadlessIn(
      std::move(directory), game_tests::defaultData(),
      std::string(game_tests::kStart) + "+8 40<enter> <esc> +1.5 <shot:" + glowing + ">", withShot);
  ASSERT_EQ(run.ending(), "script-ended");
  const game_tests::Shot shot = readShot(run.file("end.png"));
  // Inside the ellipse, away from the letters, all is 54: the rows between the credit lines and the
  // sides; the outline 15; outside 0.
  for (auto [x, y] : {std::pair{160, 22}, {25, 75}, {295, 75}, {160, 68}, {100, 84}, {160, 125}, {160, 75}})
    EXPECT_EQ(shot.at(x, y), 54) << x << "," << y;
  EXPECT_EQ(shot.at(20, 75), 15);
  EXPECT_EQ(shot.at(300, 75), 15);
  EXPECT_EQ(shot.at(5, 5), 0);
  EXPECT_EQ(shot.at(41, 160), 33) << "the sprite";
  // "תינהנש םיוקמו ...תוארתהל": goodbye... and we hope you enjoyed it
  EXPECT_EQ(textAt(shot, 18, 10, 24),
            "\x9A\x89\x90\x84\x90\x99 \x8D\x89\x85\x97\x8E\x85 ...\x9A\x85\x80\x98\x9A\x84\x8C");
  const std::pair<int, int> credits[] = {{6, 12}, {8, 10}, {10, 14}, {12, 12}, {14, 10}};
  // Each credit line from its column to column 32, in colour 15 on the fill.
  for (auto [row, column] : credits) {
    const std::string line = textAt(shot, row, column - 1, 35 - column, 15);
    EXPECT_EQ(line.front(), ' ') << "row " << row;
    EXPECT_NE(line[1], ' ') << "row " << row;
    EXPECT_NE(line[line.size() - 2], ' ') << "row " << row;
    EXPECT_EQ(line.back(), ' ') << "row " << row;
    EXPECT_EQ(line.find('?'), std::string::npos) << "row " << row;
  }
  EXPECT_EQ(shot.palette[0], (fixtures::Rgb{0, 0, 0})) << "black again before the last key";
  const fixtures::Rgb grey = readShot(glowing).palette[0];
  EXPECT_GT(grey[0], 0) << "colour 0 glows grey during the sweeps";
  EXPECT_EQ(grey[0], grey[1]);
  EXPECT_EQ(grey[1], grey[2]);
  // Rising and falling sweeps, 53 tones each, f / 1000 ticks long.
  const double first = 440, last = 700;
  EXPECT_EQ(game_tests::tonesOf(run.tones, first, first / 1000).size(), 2u);
  EXPECT_EQ(game_tests::tonesOf(run.tones, last, last / 1000).size(), 2u);
  EXPECT_EQ(game_tests::tonesOf(run.tones, 570, 0.57).size(), 2u);
}

}  // namespace
