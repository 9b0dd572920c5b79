// Victory by both rules, the squares animation with its tones, and the farewell screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "game/texts.h"
#include "play.h"
#include "runtime/render.h"

namespace chidon {

namespace {

using fixtures::kLeftName;
using fixtures::kRightName;
using fixtures::play;
using fixtures::readShot;
using fixtures::textAt;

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
    const double seed = fixtures::seedWhereBegins(c.first);
    fixtures::RunOptions withShot;
    withShot.shot = true;
    withShot.seed = seed;
    const auto run =
        fixtures::runHeadless(fixtures::defaultData(), std::string(fixtures::kStart) + c.script, withShot);
    ASSERT_EQ(run.ending(), "script-ended") << c.rule;
    const bool rightFirst = c.first == kRightName;
    EXPECT_EQ(run.number(rightFirst ? "rightScore" : "leftScore"), c.firstScore) << c.rule;
    EXPECT_EQ(run.number(rightFirst ? "leftScore" : "rightScore"), c.secondScore) << c.rule;
    const fixtures::Shot shot = readShot(run.file("end.png"));
    // The words of the victory, then the winner's name.
    const std::string won = std::string(texts::kWinner) + c.winner;
    EXPECT_EQ(textAt(shot, 12, 11, fixtures::cellsOf(won)), won) << c.rule;
    EXPECT_EQ(fixtures::inkOf(shot, 12, 11), 11) << c.rule;

    const auto afterKey = play(std::string(c.script) + " x", seed);
    EXPECT_EQ(afterKey.ending(), "script-ended") << c.rule << ": the farewell waits for its own key";
    const auto ended = play(std::string(c.script) + " x y", seed);
    EXPECT_EQ(ended.exitCode, 0) << c.rule;
    EXPECT_EQ(ended.ending(), "farewell") << c.rule;
  }
}

TEST(Victory, TheSquaresSoundCellByCellAndTheDrawingKeepsPaceWithTheQueue) {
  const double seed = fixtures::seedWhereBegins(kRightName);
  fixtures::TempDir directory("victory");
  const std::string middle = directory.file("middle.png");
  fixtures::RunOptions withShot;
  withShot.shot = true;
  withShot.seed = seed;
  const auto run = fixtures::runHeadlessIn(
      std::move(directory), fixtures::defaultData(),
      std::string(fixtures::kStart) + kLowScript + " +2 <shot:" + middle + ">", withShot);
  // All 2310 tones in order: 33 a cell, a cell one step down or right 32 Hz higher. Their length is
  // 0.0433 ticks to the nearest sample of the speaker's timeline.
  std::vector<double> heard;
  std::size_t firstSquare = 0, lastSquare = 0;
  for (std::size_t i = 0; i < run.tones.size(); ++i) {
    if (std::abs(run.tones[i].durationSeconds - 0.0433 / 18.2) >= 1.5 / 48000) continue;
    if (heard.empty()) firstSquare = i;
    lastSquare = i;
    heard.push_back(run.tones[i].frequencyHz);
  }
  ASSERT_EQ(heard.size(), 2310u);
  for (std::size_t i = 0; i < heard.size(); ++i) {
    const int column = static_cast<int>(i / (7 * 33));
    const int row = static_cast<int>(i / 33 % 7);
    ASSERT_NEAR(heard[i], 1 + 32 * column + 1 + 32 * row + 138, 0.01) << "tone " << i;
  }
  // The losing answer's scoreboard found the victory at once: no feedback sound between the menu's sweep
  // and the squares.
  ASSERT_GT(firstSquare, 0u);
  EXPECT_NEAR(run.tones[firstSquare - 1].frequencyHz, 2686, 0.01);
  EXPECT_EQ(lastSquare - firstSquare + 1, 2310u) << "nothing sounds between the squares";

  // Then the victory tune at tempo 180 in octave 2: pauses of a half and an eighth, G G G in eighths and
  // a half E flat, pauses of a twenty-fourth and an eighth, F F F and a half D. Each note sounds seven
  // eighths of its length.
  const double quarter = 60.0 / 180;
  auto note = [](int semitonesFromC) { return 261.6256 / 2 * std::pow(2.0, semitonesFromC / 12.0); };
  const std::pair<double, double> notes[] = {{note(7), 0.5}, {note(7), 0.5}, {note(7), 0.5}, {note(3), 2},
                                             {note(5), 0.5}, {note(5), 0.5}, {note(5), 0.5}, {note(2), 2}};
  std::vector<fixtures::ToneRow> tune(run.tones.begin() + static_cast<std::ptrdiff_t>(lastSquare) + 1,
                                      run.tones.end());
  std::vector<fixtures::ToneRow> sounding;
  double length = 0;
  for (const fixtures::ToneRow& tone : tune) {
    length += tone.durationSeconds;
    if (tone.frequencyHz > 0) sounding.push_back(tone);
  }
  ASSERT_EQ(sounding.size(), std::size(notes));
  for (std::size_t i = 0; i < sounding.size(); ++i) {
    EXPECT_NEAR(sounding[i].frequencyHz, notes[i].first, 0.01) << "note " << i + 1;
    EXPECT_NEAR(sounding[i].durationSeconds, notes[i].second * quarter * 7 / 8, 1e-3) << "note " << i + 1;
  }
  EXPECT_NEAR(length, quarter * (2 + 0.5 + 1.5 + 2 + 1.0 / 6 + 0.5 + 1.5 + 2), 1e-3) << "with its pauses";

  // Two seconds in, the first cells are drawn and the last not yet; at the end all are.
  const fixtures::Shot during = readShot(middle);
  const fixtures::Shot done = readShot(run.file("end.png"));
  EXPECT_EQ(during.at(2, 2), 39);
  EXPECT_EQ(during.at(18, 18), 55);
  EXPECT_EQ(during.at(290, 194), 0);
  EXPECT_EQ(done.at(290, 194), 39);
  EXPECT_EQ(done.at(306, 199), 44) << "cells reaching past the edge are cut there";
  EXPECT_EQ(done.at(3, 3), 40);
  EXPECT_EQ(done.at(18, 18), 55);
  EXPECT_EQ(done.at(1, 1), 0);
  // The question screen was cleared away first: no square reaches the two top rows or the two left columns.
  EXPECT_EQ(fixtures::pixelsOtherThan(done, 0, 0, 319, 1, 0), "");
  EXPECT_EQ(fixtures::pixelsOtherThan(done, 0, 0, 1, 199, 0), "");
}

TEST(Farewell, FillsTheEllipseAndTheGlowEndsBlack) {
  fixtures::TempDir directory("farewell");
  const std::string rising = directory.file("rising.png");
  const std::string glowing = directory.file("glowing.png");
  fixtures::RunOptions withShot;
  withShot.shot = true;
  const auto run =
      fixtures::runHeadlessIn(std::move(directory), fixtures::defaultData(),
                              std::string(fixtures::kStart) + "+8 40<enter> <esc> +0.7 <shot:" + rising +
                                  "> +0.8 <shot:" + glowing + ">",
                              withShot);
  ASSERT_EQ(run.ending(), "script-ended");
  const fixtures::Shot shot = readShot(run.file("end.png"));
  // Inside the ellipse, away from the letters, all is 54: the rows between the credit lines and the
  // sides; the outline 15; outside 0.
  for (auto [x, y] : {std::pair{160, 22}, {25, 75}, {295, 75}, {160, 68}, {100, 84}, {160, 125}, {160, 75}})
    EXPECT_EQ(shot.at(x, y), 54) << x << "," << y;
  EXPECT_EQ(shot.at(20, 75), 15);
  EXPECT_EQ(shot.at(300, 75), 15);
  EXPECT_EQ(shot.at(5, 5), 0);
  EXPECT_EQ(shot.at(41, 160), 33) << "the sprite";
  EXPECT_EQ(textAt(shot, 18, 10, fixtures::cellsOf(texts::kGoodbye)), texts::kGoodbye);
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
  // Each tone of the sweeps is followed at once by its step of the grey: while the game waits for room in
  // the speaker's queue, colour 0 stands at one level per rising tone queued so far, less one per falling
  // one. The shots are counted from the Esc, which the menu's sweep follows without a wait.
  std::vector<double> risingQueued, fallingQueued;
  for (const fixtures::ToneRow& tone : run.tones) {
    const double f = tone.frequencyHz;
    if (f < 440 || f > 700 || std::abs(tone.durationSeconds - f / 1000 / 18.2) >= 1.5 / 48000) continue;
    (risingQueued.size() < 53 ? risingQueued : fallingQueued).push_back(tone.queuedSeconds);
  }
  ASSERT_EQ(risingQueued.size(), 53u);
  ASSERT_EQ(fallingQueued.size(), 53u);
  const std::size_t sweepAt = run.tones.size() - 106 - 20;
  ASSERT_NEAR(run.tones[sweepAt].frequencyHz, 140, 0.01) << "the menu's sweep before the farewell's";
  const double esc = run.tones[sweepAt].queuedSeconds;
  auto queuedBy = [](const std::vector<double>& times, double t) {
    return static_cast<int>(std::count_if(times.begin(), times.end(), [t](double q) { return q <= t; }));
  };
  const std::pair<std::string, double> glows[] = {{rising, 0.7}, {glowing, 1.5}};
  for (const auto& [file, after] : glows) {
    const int level = queuedBy(risingQueued, esc + after) - queuedBy(fallingQueued, esc + after);
    const std::uint8_t grey = runtime::dacTo8Bit(static_cast<std::uint8_t>(level));
    EXPECT_GT(level, 0) << "colour 0 glows grey during the sweeps";
    EXPECT_EQ(readShot(file).palette[0], (fixtures::Rgb{grey, grey, grey})) << "level " << level;
  }
  // Rising and falling sweeps, 53 tones each, f / 1000 ticks long.
  const double first = 440, last = 700;
  EXPECT_EQ(fixtures::tonesOf(run.tones, first, first / 1000).size(), 2u);
  EXPECT_EQ(fixtures::tonesOf(run.tones, last, last / 1000).size(), 2u);
  EXPECT_EQ(fixtures::tonesOf(run.tones, 570, 0.57).size(), 2u);
}

}  // namespace

}  // namespace chidon
