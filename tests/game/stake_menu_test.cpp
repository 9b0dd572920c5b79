// The stake entry and the topic menu, played: what the keys make of the stake, when it is asked again,
// and what the menu does with a wrong key and with Esc.

#include <gtest/gtest.h>

#include "files/topics.h"
#include "game/texts.h"
#include "play.h"
#include "runtime/render.h"
#include "runtime/video_state.h"

namespace chidon {

namespace {

using fixtures::atTheMenu;
using fixtures::inkOf;
using fixtures::play;
using fixtures::readShot;
using fixtures::textAt;

struct StakeCase {
  const char* keys;
  int bet;
  const char* betText;
  bool accepted;  // the menu follows; otherwise the stake is asked again
  const char* rule;
};

TEST(Stake, DigitsMakeTheStakeAndTheRoundLoopBoundsIt) {
  const StakeCase cases[] = {
      {"<enter>", 0, "", false, "Enter on an empty field is a stake of 0"},
      {"0007", 7, "0007", true, "the fourth digit ends the entry"},
      {"12<enter>", 12, "12", true, "Enter ends it early"},
      {"50<backspace>3<enter>", 3, "3", true, "Backspace drops every digit"},
      {"12<backspace>0040", 40, "0040", true, "after Backspace four places are free again"},
      {"x-+.<space>a1<tab>5<enter>", 15, "15", true, "keys that are no digits are ignored"},
      {"150<enter>", 150, "150", true, "a stake equal to the score"},
      {"151<enter>", 0, "", false, "one point more: asked again from an empty field"},
      {"151<enter>40<enter>", 40, "40", true, "asked again after a refusal"},
      {"9x999", 0, "", false, "four nines are taken, then refused"},
  };
  for (const StakeCase& c : cases) {
    fixtures::Shot shot;
    fixtures::TempDir directory("stake");
    const std::string file = directory.file("end.png");
    const auto run =
        play(std::string(c.keys) + " <shot:" + file + ">", 1, fixtures::defaultData(), std::move(directory));
    ASSERT_EQ(run.ending(), "script-ended") << c.rule;
    EXPECT_EQ(run.number("bet"), c.bet) << c.rule;
    EXPECT_EQ(run.text("betText"), c.betText) << c.rule;
    EXPECT_EQ(atTheMenu(readShot(file)), c.accepted) << c.rule;
  }
}

TEST(Stake, ThePromptNamesThePlayerAndBackspaceClearsTheField) {
  fixtures::TempDir directory("stake");
  const std::string typed = directory.file("typed.png");
  const std::string cleared = directory.file("cleared.png");
  const double seed = fixtures::seedWhereBegins(fixtures::kLeftName);
  const auto run = play("37 <shot:" + typed + "> +1 <backspace> +1 <shot:" + cleared + ">", seed,
                        fixtures::defaultData(), std::move(directory));
  const fixtures::Shot before = readShot(typed);
  // The prompt, then the name of the player whose stake it is.
  const std::string prompt = std::string(texts::kBetPrompt) + fixtures::kLeftName;
  EXPECT_EQ(textAt(before, 23, 9, fixtures::cellsOf(prompt)), prompt);
  EXPECT_EQ(inkOf(before, 23, 9), 255);
  EXPECT_EQ(textAt(before, 21, 15, 5), "37   ");
  EXPECT_EQ(textAt(readShot(cleared), 21, 15, 5), "     ");
  // The scoreboard on the wheel screen is written in colour 151.
  EXPECT_EQ(textAt(before, 2, 2, 11), fixtures::kRightName + "     150 ");
  EXPECT_EQ(inkOf(before, 2, 2), 151);
}

TEST(Stake, ANameWiderThanTheFieldIsWrittenWholeWithItsScoreAfterIt) {
  fixtures::TempDir directory("stake");
  const std::string file = directory.file("stake.png");
  // Seven letters on the right, eight (Backspace, a blank and seven) on the left.
  const auto run = fixtures::runHeadlessIn(std::move(directory), fixtures::defaultData(),
                                           "n abcdefg <backspace>tttttttt <shot:" + file + ">");
  const fixtures::Shot shot = readShot(file);
  EXPECT_EQ(textAt(shot, 2, 2, 12), "\x92\x8B\x97\x82\x81\x90\x99 150 ");
  EXPECT_EQ(textAt(shot, 4, 2, 13), "\x80\x80\x80\x80\x80\x80\x80  150 ");
}

TEST(Stake, EscEndsTheGameAtAnyDigit) {
  fixtures::RunOptions withShot;
  withShot.shot = true;
  for (const char* keys : {"<esc>", "12<esc>"}) {
    const auto run =
        fixtures::runHeadless(fixtures::defaultData(), std::string(fixtures::kStart) + keys + " x", withShot);
    EXPECT_EQ(run.exitCode, 0) << keys;
    EXPECT_EQ(run.ending(), "farewell") << keys;
    EXPECT_EQ(run.number("rightScore"), 150);
    EXPECT_EQ(run.number("leftScore"), 150);
    // The farewell screen leaves the wheel's colours for the default palette (colour 0 glowed and is black).
    const fixtures::Shot shot = readShot(run.file("end.png"));
    for (std::size_t i = 0; i < 256; ++i) {
      const auto& dac = runtime::defaultPalette()[i];
      const fixtures::Rgb expected{runtime::dacTo8Bit(dac[0]), runtime::dacTo8Bit(dac[1]),
                                   runtime::dacTo8Bit(dac[2])};
      ASSERT_EQ(shot.palette[i], expected) << keys << ": entry " << i;
    }
  }
}

TEST(TopicMenu, IsDrawnInTheDefaultPaletteWithItsShadowSpriteAndTexts) {
  fixtures::TempDir directory("menu");
  const std::string file = directory.file("menu.png");
  const double seed = fixtures::seedWhereBegins(fixtures::kRightName);
  const auto run = play("40<enter> <shot:" + file + ">", seed, fixtures::defaultData(), std::move(directory));
  const fixtures::Shot shot = readShot(file);
  // Along row 100 the right edges of the eight shadow boxes, then the panel's two frames.
  const std::pair<int, int> shadow[] = {{261, 31}, {260, 31}, {258, 29}, {256, 27}, {254, 25}, {252, 23},
                                        {250, 21}, {248, 19}, {246, 17}, {245, 1},  {244, 9},  {243, 0}};
  for (auto [x, colour] : shadow) EXPECT_EQ(shot.at(x, 100), colour) << "x " << x;
  EXPECT_EQ(shot.at(71, 70), 33) << "the sprite's first coloured pixel";
  EXPECT_EQ(shot.at(91, 91), 0) << "the sprite's last pixel";
  // The title, then the name of the player who chooses.
  const std::string title = std::string(texts::kMenuTitle) + fixtures::kRightName;
  EXPECT_EQ(textAt(shot, 6, 13, fixtures::cellsOf(title)), title);
  // Below it each topic of the table on every other row: its number, then its name.
  const std::tuple<int, int, std::string> lines[] = {
      {6, 1, ":"},
      {9, 40, "1. " + std::string(kTopics[0].menuText)},   // blessings
      {11, 48, "2. " + std::string(kTopics[1].menuText)},  // holidays
      {13, 55, "3. " + std::string(kTopics[2].menuText)},  // from the Bible
      {15, 13, "4. " + std::string(kTopics[3].menuText)},  // places in the land
  };
  for (const auto& [row, colour, text] : lines) {
    EXPECT_EQ(textAt(shot, row, 13, static_cast<int>(text.size())), text) << "row " << row;
    EXPECT_EQ(inkOf(shot, row, 13), colour) << "row " << row;
  }
  // Cleared before it is drawn: nothing of the wheel screen above the shadow.
  EXPECT_EQ(fixtures::pixelsOtherThan(shot, 0, 0, 319, 24, 0), "");
  // Colour 1 of the default palette is dark blue.
  EXPECT_EQ(shot.palette[1], (fixtures::Rgb{0, 0, 170}));
}

TEST(TopicMenu, AWrongKeyRedrawsItAndKeepsTheStake) {
  const auto run = play("40<enter> x 1", 1);
  EXPECT_EQ(fixtures::menuSweeps(run.tones), 2);
  EXPECT_EQ(run.number("rightScore") + run.number("leftScore"), 300 - 40)
      << "the round was played with the stake";
}

TEST(TopicMenu, EscPlaysTheSweepAndSaysFarewell) {
  const auto atFarewell = play("40<enter> <esc>", 1);
  EXPECT_EQ(atFarewell.ending(), "script-ended") << "the farewell screen waits for its key";
  EXPECT_EQ(fixtures::menuSweeps(atFarewell.tones), 1);
  const auto ended = play("40<enter> <esc> x", 1);
  EXPECT_EQ(ended.exitCode, 0);
  EXPECT_EQ(ended.ending(), "farewell");
  EXPECT_EQ(ended.number("rightScore"), 150);
  EXPECT_EQ(ended.number("leftScore"), 150);
}

}  // namespace

}  // namespace chidon
