// The start-up, played: the instructions offer, the names, the scores and the draw of who begins.

#include <gtest/gtest.h>

#include <cmath>

#include "game/texts.h"
#include "play.h"
#include "runtime/machine.h"
#include "runtime/random.h"

namespace chidon {

namespace {

using fixtures::defaultData;
using fixtures::kLeftName;
using fixtures::kRightName;
using fixtures::runHeadless;

TEST(StartUp, TheGreetingAsksAboutTheInstructionsInColourThree) {
  fixtures::TempDir directory("greeting");
  const std::string file = directory.file("greeting.png");
  const auto run = fixtures::runHeadlessIn(std::move(directory), defaultData(), "<shot:" + file + ">");
  ASSERT_EQ(run.ending(), "script-ended");
  const fixtures::Shot shot = fixtures::readShot(file);
  ASSERT_EQ(shot.width, 640) << "colour text mode";
  // Each text from column 40 and 25, the cell before it blank.
  const std::string greeting = " " + std::string(texts::kGreeting);
  const std::string offer = " " + std::string(texts::kInstructionsOffer);
  EXPECT_EQ(fixtures::textAt(shot, 8, 39, fixtures::cellsOf(greeting)), greeting);
  EXPECT_EQ(fixtures::textAt(shot, 10, 24, fixtures::cellsOf(offer)), offer);
  EXPECT_EQ(fixtures::inkOf(shot, 8, 40), 3);
  EXPECT_EQ(fixtures::inkOf(shot, 10, 25), 3);
}

struct OfferCase {
  const char* greetingKey;
  bool showsInstructions;
  const char* rule;
};

TEST(StartUp, OnlyFOpensTheInstructions) {
  // The viewer takes one key of its own, so "x" either closes it or becomes the name's letter (ס).
  const OfferCase cases[] = {
      {"F", true, "upper case F"},    {"f", true, "lower case f"},
      {"n", false, "another letter"}, {"<enter>", false, "Enter"},
      {"<esc>", false, "Esc"},        {"כ", false, "the Hebrew letter on the F key, typed in Hebrew mode"},
  };
  for (const OfferCase& c : cases) {
    const auto run = runHeadless(defaultData(), std::string(c.greetingKey) + " x t<enter> cd<enter>");
    EXPECT_EQ(run.text("rightName"), c.showsInstructions ? "\x80" : "\x80\x91") << c.rule;
    EXPECT_EQ(run.text("leftName"), kLeftName) << c.rule;
  }
}

TEST(StartUp, TheInstructionsShowTheFieldsInTurningColours) {
  fixtures::TempDir data("data");
  fixtures::DataSetOptions options;
  // Sixteen fields: the colours run 1 to 14 and start again at 1.
  options.instructions = {"one,two,three",
                          "\"four, with a comma\"",
                          "5",
                          "6",
                          "7",
                          "8",
                          "9",
                          "10",
                          "11",
                          "12",
                          "13",
                          "14",
                          "15",
                          "16"};
  fixtures::writeDataSet(data.path(), options);
  fixtures::RunOptions withShot;
  withShot.shot = true;
  const auto run = runHeadless(data.path(), "f", withShot);
  ASSERT_EQ(run.ending(), "script-ended");
  const fixtures::Shot shot = fixtures::readShot(run.file("end.png"));
  ASSERT_EQ(shot.width, 640);  // still in text mode, waiting for the key that closes the viewer
  // In text mode a cell is 8x16; the colour of a field is the colour of its ink. Row r holds field r.
  auto inkOfRow = [&](int row) {
    for (int y = (row - 1) * 16; y < row * 16; ++y)
      for (int x = 0; x < 640; ++x)
        if (shot.at(x, y) != 0) return shot.at(x, y);
    return 0;
  };
  const int expected[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 1, 2};
  for (int row = 1; row <= 16; ++row) EXPECT_EQ(inkOfRow(row), expected[row - 1]) << "row " << row;
}

struct NameCase {
  const char* keys;
  std::string name;
  const char* rule;
};

TEST(StartUp, NamesAreTypedAsHebrewLetters) {
  const NameCase cases[] = {
      {"abc<enter>", "\x81\x90\x99", "each letter goes in front of the ones before"},
      {"ABC<enter>", "\x81\x90\x99", "upper case gives the same letters"},
      {"qw1<esc><tab>אa<enter>", "\x99", "keys off the table, and a Hebrew byte, do nothing"},
      {"a<space>-<enter>", "- \x99", "space and hyphen count like letters"},
      {"<enter>", "", "Enter at once gives the empty name"},
      {"abcdefg", "\x92\x8B\x97\x82\x81\x90\x99", "the seventh letter ends the entry"},
      {"ab<backspace>t<enter>", "\x80 ", "Backspace starts again from a blank"},
      {"<backspace>ttttttt", "\x80\x80\x80\x80\x80\x80\x80 ", "after Backspace a name holds eight"},
  };
  for (const NameCase& c : cases) {
    // The left player's name comes after; the seventh letter must leave the next key to it.
    const auto run = runHeadless(defaultData(), std::string("n ") + c.keys + " cd<enter>");
    EXPECT_EQ(run.text("rightName"), c.name) << c.rule;
    EXPECT_EQ(run.text("leftName"), kLeftName) << c.rule;
  }
}

TEST(StartUp, NamesGrowLeftwardsUnderTheirPrompt) {
  fixtures::RunOptions withShot;
  withShot.shot = true;
  const auto run = runHeadless(defaultData(), "n abcdefg cd", withShot);
  const fixtures::Shot shot = fixtures::readShot(run.file("end.png"));
  // The left prompt stands where the right one stood; the right name's first five letters are blanked,
  // its sixth and seventh (columns 9 and 8) stay; the left name grows from column 14.
  EXPECT_EQ(fixtures::textAt(shot, 2, 16, fixtures::cellsOf(texts::kLeftNamePrompt)), texts::kLeftNamePrompt);
  EXPECT_EQ(fixtures::textAt(shot, 2, 8, 8), "\x92\x8B   \x82\x81 ");
  EXPECT_EQ(fixtures::inkOf(shot, 2, 14), 129) << "the typed letters";
  EXPECT_EQ(fixtures::inkOf(shot, 2, 8), 129);
  EXPECT_EQ(fixtures::inkOf(shot, 2, 17), 133) << "the prompt";
}

TEST(StartUp, EqualNamesAreAskedAgain) {
  // The left player is asked until the names differ, two empty names included.
  const auto same = runHeadless(defaultData(), "n ab<enter> ab<enter> ba<enter>");
  EXPECT_EQ(same.text("leftName"), "\x99\x90");
  const auto empty = runHeadless(defaultData(), "n <enter> <enter> t<enter>");
  EXPECT_EQ(empty.text("rightName"), "");
  EXPECT_EQ(empty.text("leftName"), "\x80");
}

TEST(StartUp, BothBeginAt150AndTheDrawGivesTheFirstTurn) {
  bool rightBegan = false;
  bool leftBegan = false;
  for (double seed = 1; seed <= 12; ++seed) {
    const auto run = fixtures::play("", seed);
    ASSERT_EQ(run.ending(), "script-ended");
    EXPECT_EQ(run.number("rightScore"), 150);
    EXPECT_EQ(run.number("leftScore"), 150);
    EXPECT_EQ(run.number("turnScore"), 150);
    // The first number drawn after the seed decides: below one half the left player begins.
    runtime::resetMachine();
    runtime::machine().seedOverride = seed;
    Random::seed(0);
    const bool right = static_cast<int>(Random::next() * 2.0) == 1;
    EXPECT_EQ(run.text("turnName"), right ? kRightName : kLeftName) << "seed " << seed;
    (right ? rightBegan : leftBegan) = true;
  }
  EXPECT_TRUE(rightBegan && leftBegan);
}

TEST(StartUp, TheOpeningTunePlaysInTheBackground) {
  const auto run = fixtures::play("", 1);
  // o2 c1 d4 f4 e4 d4 g2 g2 g4 a4 e4 f4 d2 d2 d4 f4 e4 d4 c4, o3 c4, o2 b4 a4 g4 at tempo 255, each note
  // sounding seven eighths of its length; octave 3 begins at middle C.
  const double c2 = 261.6256 / 2;
  auto note = [&](int semitones) { return c2 * std::pow(2.0, semitones / 12.0); };
  const int pitches[] = {0, 2, 5, 4, 2, 7, 7, 7, 9, 4, 5, 2, 2, 2, 5, 4, 2, 0, 12, 11, 9, 7};
  const int lengths[] = {1, 4, 4, 4, 4, 2, 2, 4, 4, 4, 4, 2, 2, 4, 4, 4, 4, 4, 4, 4, 4, 4};
  std::vector<fixtures::ToneRow> sounding;
  for (const fixtures::ToneRow& tone : run.tones)
    if (tone.frequencyHz > 0 && sounding.size() < 22) sounding.push_back(tone);
  ASSERT_EQ(sounding.size(), 22u);
  for (std::size_t i = 0; i < 22; ++i) {
    EXPECT_NEAR(sounding[i].frequencyHz, note(pitches[i]), 0.01) << "note " << i + 1;
    EXPECT_NEAR(sounding[i].durationSeconds, 4.0 / lengths[i] * 60.0 / 255.0 * 7.0 / 8.0, 1e-3)
        << "note " << i + 1;
  }
  // Queued in the background: the names were typed while it played.
  EXPECT_LT(sounding[21].queuedSeconds, sounding[21].startSeconds);
}

}  // namespace

}  // namespace chidon
