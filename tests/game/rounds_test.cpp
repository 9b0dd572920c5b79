// Question rounds of the text topics and of the map, played on data where answer 3 is the right one:
// the stake won twice or lost, the ten counts, Esc, and the turn change.

#include <gtest/gtest.h>

#include "files/data_files.h"
#include "game/question_round.h"
#include "play.h"

namespace chidon {

namespace {

using fixtures::kLeftName;
using fixtures::kRightName;
using fixtures::play;

const std::string& answerThreeData() {
  static const fixtures::TempDir directory("data3");
  static const std::string path = [] {
    fixtures::DataSetOptions options;
    options.answers = {"-" + fixtures::visual("אחת"), "*" + fixtures::visual("שתיים"),
                       "-" + fixtures::visual("שלוש"), "-" + fixtures::visual("ארבע")};
    // Answer 2 carries another mark, answer 3 the right one.
    options.answers[1][0] = '+';
    options.answers[2][0] = '*';
    options.siteAnswers = options.answers;
    return fixtures::writeDataSet(directory.path(), options);
  }();
  return path;
}

struct AnswerCase {
  const char* keys;  // after the topic key
  int change;        // of the right player's score, with a stake of 40
  const char* nextStake;
  const char* rule;
};

const AnswerCase kAnswers[] = {
    {"3", +80, "", "the right answer wins twice the stake"},
    {"2", -40, "", "an answer with another mark loses it"},
    {"", -40, "", "no answer in ten counts loses it"},
    {"5", -40, "", "a digit without an answer is only a wasted count"},
    {"53", +80, "", "after a digit without an answer the count goes on"},
    {"xxxxxxxxx3", +80, "", "nine keys that are no answer leave the tenth count to answer"},
    {"xxxxxxxxxx3", -40, "3", "ten of them use up every count; the 3 goes to the next stake"},
};

void playAnswers(const std::string& topic, int feedbackColour) {
  const double seed = fixtures::seedWhereBegins(kRightName);
  for (const AnswerCase& c : kAnswers) {
    const auto run = play("40<enter> " + topic + " " + c.keys, seed, answerThreeData());
    ASSERT_EQ(run.ending(), "script-ended") << c.rule;
    EXPECT_EQ(run.number("rightScore"), 150 + c.change) << c.rule;
    EXPECT_EQ(run.number("leftScore"), 150) << c.rule;
    EXPECT_EQ(run.number("lastCorrect"), 0) << c.rule;
    EXPECT_EQ(run.number("feedbackColour"), feedbackColour) << c.rule;
    EXPECT_EQ(run.text("turnName"), kLeftName) << c.rule;
    EXPECT_EQ(run.text("betText"), c.nextStake) << c.rule;
  }
}

TEST(TextTopic, SettlesTheAnswerOnceAndPassesTheTurn) {
  playAnswers("1", 5);
}

TEST(MapTopic, SettlesTheAnswerOnceAndPassesTheTurn) {
  playAnswers(fixtures::mapTopicKey(), 219);
}

TEST(Rounds, TheNextTurnCarriesTheScoreAsTheRoundLeftIt) {
  // Right wins 80 on the Bible, left loses 40 on the map, then the right player's turn with 230.
  const double seed = fixtures::seedWhereBegins(kRightName);
  const std::string map = fixtures::mapTopicKey();
  const auto run = play("40<enter> 3 3  40<enter> " + map + " 1", seed, answerThreeData());
  EXPECT_EQ(run.number("rightScore"), 230);
  EXPECT_EQ(run.number("leftScore"), 110);
  EXPECT_EQ(run.text("turnName"), kRightName);
  EXPECT_EQ(run.number("turnScore"), 230);
  const auto back = play("40<enter> " + map + " 3  40<enter> 2 1", seed, answerThreeData());
  EXPECT_EQ(back.number("rightScore"), 230);
  EXPECT_EQ(back.number("leftScore"), 110);
  EXPECT_EQ(back.number("turnScore"), 230);
}

TEST(Rounds, EscDuringTheCountEndsTheGameUnsettled) {
  const double seed = fixtures::seedWhereBegins(kRightName);
  // The text topics set the feedback colour before the count, the map round only after it.
  const std::pair<std::string, int> topics[] = {{"1", 5}, {fixtures::mapTopicKey(), 0}};
  for (const auto& [topic, feedbackColour] : topics) {
    const auto run = play("40<enter> " + topic + " +2.5 <esc> x", seed, answerThreeData());
    EXPECT_EQ(run.exitCode, 0) << topic;
    EXPECT_EQ(run.ending(), "farewell") << topic;
    EXPECT_EQ(run.number("rightScore"), 150) << topic;
    EXPECT_EQ(run.text("turnName"), kRightName) << topic;
    EXPECT_EQ(run.number("feedbackColour"), feedbackColour) << topic;
  }
}

TEST(Rounds, AnAnswerLineDropsTheMarkAndKeepsAtMost29Characters) {
  const std::string thirty(30, 'a');
  const std::tuple<int, std::string, std::string> cases[] = {
      {1, "*" + fixtures::visual("שלוש"), "1) " + fixtures::visual("שלוש")},
      {3, "-", "3) "},  // a single character is the mark alone
      {4, "", "4) "},
      {2, "*" + thirty.substr(1), "2) " + thirty.substr(1)},  // 30 characters: whole
      {2, "*" + thirty, "2) " + thirty.substr(1)},            // 31: cut after the 30th
  };
  for (const auto& [number, answer, line] : cases) EXPECT_EQ(answerLine(number, answer), line) << answer;
}

// The shots wait for the opening tune to end (+8 before the stake), so the menu's sweep finds room in the
// speaker's queue at once and the question screen follows the menu key without delay.
TEST(TextTopic, TheQuestionScreenShowsTheCountAndTheAnswersWithoutMarks) {
  fixtures::TempDir directory("question");
  const std::string counting = directory.file("counting.png");
  const std::string settled = directory.file("settled.png");
  const std::string pausing = directory.file("pausing.png");
  const std::string next = directory.file("next.png");
  const double seed = fixtures::seedWhereBegins(kRightName);
  const auto run = play("+8 40<enter> 1 +3.5 <shot:" + counting + "> +0.5 3 +1 <shot:" + settled +
                            "> +1.5 <shot:" + pausing + "> +1 <shot:" + next + ">",
                        seed, answerThreeData(), std::move(directory));
  const fixtures::Shot shot = fixtures::readShot(counting);
  EXPECT_EQ(fixtures::textAt(shot, 1, 32, 3), " 3 ") << "three counts have passed";
  EXPECT_EQ(fixtures::inkOf(shot, 1, 33), 1);
  EXPECT_EQ(fixtures::textAt(shot, 7, 3, 5), fixtures::visual("שאלה?"));
  EXPECT_EQ(fixtures::inkOf(shot, 7, 3), 2);
  EXPECT_EQ(fixtures::textAt(shot, 14, 8, 8), "3) " + fixtures::visual("שלוש") + " ");
  EXPECT_EQ(fixtures::inkOf(shot, 14, 8), 4);
  EXPECT_EQ(fixtures::textAt(shot, 4, 2, 11), kLeftName + "     150 ");
  EXPECT_EQ(fixtures::inkOf(shot, 4, 2), 1) << "the scoreboard of the question screen";
  // The backdrop: the innermost ring's colour between and below the boxes, the boxes black in white frames.
  EXPECT_EQ(shot.at(160, 64), 91);
  EXPECT_EQ(shot.at(160, 140), 91);
  for (auto [x, y] : {std::pair{4, 4}, {115, 36}, {5, 44}, {303, 59}, {48, 68}, {311, 131}})
    EXPECT_EQ(shot.at(x, y), 3) << "frame at " << x << "," << y;
  EXPECT_EQ(shot.at(6, 45), 0);
  EXPECT_EQ(shot.at(310, 130), 0);

  const fixtures::Shot after = fixtures::readShot(settled);
  EXPECT_EQ(fixtures::textAt(after, 1, 32, 3), " 4 ") << "the answer came in the fourth count";
  EXPECT_EQ(fixtures::textAt(after, 2, 2, 11), kRightName + "     230 ");
  EXPECT_EQ(fixtures::inkOf(after, 19, 10), 5) << "the feedback message";
  EXPECT_EQ(run.number("rightScore"), 230);
  // The message stays for three seconds, then the next stake is asked.
  EXPECT_EQ(fixtures::inkOf(fixtures::readShot(pausing), 19, 10), 5) << "two and a half seconds on";
  EXPECT_EQ(fixtures::inkOf(fixtures::readShot(next), 23, 9), 255) << "three and a half seconds on";
}

TEST(MapTopic, TheMapScreenShowsTheFramesTheMarkerAndTheTexts) {
  fixtures::TempDir directory("map");
  const std::string counting = directory.file("counting.png");
  const std::string settled = directory.file("settled.png");
  const double seed = fixtures::seedWhereBegins(kRightName);
  const auto run = play(
      "+8 40<enter> " + fixtures::mapTopicKey() + " +1.5 <shot:" + counting + "> 2 +1 <shot:" + settled + ">",
      seed, answerThreeData(), std::move(directory));
  const fixtures::Shot shot = fixtures::readShot(counting);
  // The default site is at (120, 100): a ring of radius 1 in 253 round a centre of 254.
  EXPECT_EQ(shot.at(120, 100), 254);
  EXPECT_EQ(shot.at(121, 100), 253);
  EXPECT_EQ(shot.at(120, 99), 253);
  // Question strip, the dashed frame (8 drawn, 8 skipped) and the black frame round it.
  EXPECT_EQ(shot.at(151, 56), 253);
  EXPECT_EQ(shot.at(319, 47), 253);
  EXPECT_EQ(shot.at(158, 63), 254);
  // A gap of the dash mask shows the map picture, drawn whole in the first map round.
  const fixtures::Picture map = fixtures::dataSetPicture(kMapPicture.stem);
  EXPECT_EQ(shot.at(166, 63), map.at(166, 63));
  EXPECT_EQ(shot.at(157, 62), 0);
  EXPECT_EQ(shot.at(5, 5), 0);
  // The texts in the colour the menu leaves, the map topic's 13, the count in 1.
  EXPECT_EQ(fixtures::textAt(shot, 7, 20, 5), fixtures::visual("איפה?"));
  EXPECT_EQ(fixtures::inkOf(shot, 7, 20), 13);
  EXPECT_EQ(fixtures::textAt(shot, 11, 21, 8), "3) " + fixtures::visual("שלוש") + " ");
  EXPECT_EQ(fixtures::inkOf(shot, 2, 2), 13);
  EXPECT_EQ(fixtures::textAt(shot, 1, 32, 3), " 1 ");

  const fixtures::Shot after = fixtures::readShot(settled);
  EXPECT_EQ(fixtures::textAt(after, 2, 2, 11), kRightName + "     110 ");
  EXPECT_EQ(fixtures::inkOf(after, 2, 2), 14) << "the scoreboard after the answer";
  EXPECT_EQ(fixtures::inkOf(after, 19, 10), 219) << "the feedback message";
  EXPECT_EQ(run.number("mapCached"), 1);
}

}  // namespace

}  // namespace chidon
