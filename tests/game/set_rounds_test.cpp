// Question sets played: the menu of the set's topics, the draw that asks each question once before any
// comes again, the teacher's seconds and the right answer shown after a wrong one; and the original
// data kept as it was when nothing asks otherwise.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "hebrew/hebrew_text.h"
#include "play.h"

namespace chidon {

namespace {

using fixtures::atTheMenu;
using fixtures::inkOf;
using fixtures::playSet;
using fixtures::readShot;
using fixtures::textAt;

// Gives the expected text in the game's own bytes, to compare with what textAt reads back from a
// shot. One byte fills one cell, so size() also serves as the width to read. The conversion's
// result is used without a test, so pass only text that the game's letters can spell.
std::string gameText(const std::string& utf8) {
  return *hebrew::toGameText(utf8);
}

// Every question's right answer is the first, so a test knows it whatever the draw.
std::string textQuestion(int n) {
  return "? שאלה " + std::to_string(n) + "\n* נכון\n- לא\n- גם לא\n- אף לא\n\n";
}
// Like textQuestion, with the right answer first, plus the @ line of coordinates. The tests put it
// only under a [map] heading.
std::string placeQuestion(int n) {
  return "? איפה " + std::to_string(n) + "\n@ 31.778, 35.235\n* ירושלים\n- חברון\n- רמלה\n- עכו\n\n";
}
// Numbers the questions from 1, so that each has a text of its own and a shot tells which one was
// asked.
std::string textTopic(const std::string& name, int questions) {
  std::string topic = "[topic] " + name + "\n";
  for (int n = 1; n <= questions; ++n) topic += textQuestion(n);
  return topic;
}

TEST(SetRounds, TheMenuShowsTheSetsTopicsInTheMenusColoursAndRows) {
  const std::string names[] = {"בעלי חיים", "צבעים", "מספרים", "ערים"};
  const int colours[] = {40, 48, 55, 13};
  const struct {
    const char* rule;
    int topics;
  } cases[] = {{"one topic", 1}, {"two topics", 2}, {"three topics", 3}, {"four topics, the last a map", 4}};
  for (const auto& c : cases) {
    std::string set;
    for (int k = 0; k < c.topics; ++k) {
      // Only the fourth topic, k == 3, is a map, so the shorter sets are made of text topics
      // alone.
      set += k == 3 ? "[map] " + names[k] + "\n" + placeQuestion(1) : textTopic(names[k], 1);
    }
    fixtures::TempDir directory("menu");
    const std::string shotFile = directory.file("menu.png");
    // The script runs out with the menu open, since no topic key follows the stake. That is the
    // ending exit code 3 stands for here. The shot's path is taken before this call because the
    // directory is moved into it.
    const auto run = playSet(set, "5<enter> <shot:" + shotFile + ">", 1, {}, std::move(directory));
    ASSERT_EQ(run.exitCode, 3) << c.rule << ": " << run.errors;
    // What the page is told, so that it offers only the set's keys.
    EXPECT_EQ(run.state.at("waitingFor").text, "topic") << c.rule;
    EXPECT_EQ(run.number("choices"), c.topics) << c.rule;
    const fixtures::Shot shot = readShot(shotFile);
    ASSERT_TRUE(atTheMenu(shot)) << c.rule;
    for (int k = 0; k < 4; ++k) {
      // Topics stand on every other row: 9, 11, 13 and 15.
      const int row = 9 + 2 * k;
      if (k >= c.topics) {
        // The three cells would hold the number, the full stop and the blank of a topic line, so
        // blanks here mean that no line was begun.
        EXPECT_EQ(textAt(shot, row, 13, 3), "   ") << c.rule << ": no line " << k + 1;
        continue;
      }
      const std::string line = std::to_string(k + 1) + ". " + gameText(names[k]);
      EXPECT_EQ(textAt(shot, row, 13, static_cast<int>(line.size())), line) << c.rule << ", line " << k + 1;
      EXPECT_EQ(inkOf(shot, row, 13), colours[k]) << c.rule << ", line " << k + 1;
    }
  }
}

TEST(SetRounds, AKeyPastTheLastTopicIsAWrongKey) {
  const std::string set = textTopic("בעלי חיים", 1) + textTopic("צבעים", 1);
  // With two topics, 3 and 4 lie just past the end, though the original four-topic menu takes
  // both. 0 lies below the first.
  for (const char* key : {"3", "4", "0"}) {
    fixtures::TempDir directory("wrong-key");
    const std::string shotFile = directory.file("menu.png");
    const auto run = playSet(set, std::string("5<enter> ") + key + " <shot:" + shotFile + ">", 1, {},
                             std::move(directory));
    EXPECT_TRUE(atTheMenu(readShot(shotFile))) << key << ": the menu is drawn again";
    // The sweep answers a key and not a drawing of the menu: the menu is drawn twice here, but one
    // key was pressed, so one sweep is heard.
    EXPECT_EQ(fixtures::menuSweeps(run.tones), 1) << key;
    EXPECT_EQ(run.number("bet"), 5) << key << ": the stake is kept";
  }
}

TEST(SetRounds, EachQuestionOfATopicIsAskedOnceBeforeAnyComesAgain) {
  constexpr int kQuestions = 5;
  const std::string set = textTopic("בעלי חיים", kQuestions);
  for (const double seed : {1.0, 2.0, 3.0}) {
    fixtures::TempDir directory("draw");
    std::string script;
    std::vector<std::string> shots;
    // Two rounds of the topic's questions, a right answer each, the players in turn.
    for (int round = 0; round < 2 * kQuestions; ++round) {
      shots.push_back(directory.file("q" + std::to_string(round) + ".png"));
      // One round: wait, stake 5, choose topic 1, give the question a second to appear, photograph
      // it, then answer 1, which is right.
      script += "+8 5<enter> 1 +1 <shot:" + shots.back() + "> 1 ";
    }
    const auto run = playSet(set, script, seed, {}, std::move(directory));
    ASSERT_EQ(run.exitCode, 3) << run.errors;
    std::vector<std::string> asked;
    // Six cells hold the four letters, the blank and one digit. With ten questions or more the
    // number would no longer fit, and the width would have to grow with kQuestions.
    for (const std::string& shot : shots) asked.push_back(textAt(readShot(shot), 7, 3, 6));
    for (const int pass : {0, 1}) {
      // Pass 0 takes shots 0 to 4 and pass 1 shots 5 to 9. Repeats inside a pass shrink the set
      // below five, while a question that returns in the next pass is allowed.
      const std::set<std::string> distinct(asked.begin() + pass * kQuestions,
                                           asked.begin() + (pass + 1) * kQuestions);
      EXPECT_EQ(distinct.size(), static_cast<std::size_t>(kQuestions))
          << "seed " << seed << ", pass " << pass;
      // The size alone would also accept five different misread texts, so each expected question
      // is looked up by name.
      for (int n = 1; n <= kQuestions; ++n)
        EXPECT_EQ(distinct.count(gameText("שאלה " + std::to_string(n))), 1u)
            << "seed " << seed << ", question " << n;
    }
    // Every answer was right: ten rounds, each won twice its stake.
    EXPECT_EQ(run.number("rightScore") + run.number("leftScore"), 300 + 10 * 10);
  }
}

// The shots and times wait for the opening tune to end (+8 before the stake), so that the menu's sweep
// finds room in the speaker's queue at once and the round's times are its own.

// The virtual time at which the game waits for the stake after one round left unanswered.
double timeOfAnUnansweredRound(const std::string& set, const std::vector<std::string>& extraArgs) {
  // The script ends at the topic key, so the question's time runs out by itself. Tune, menu and
  // feedback take the same time in runs with the same seed and topic, so the difference between
  // two results is the difference in seconds allowed.
  const auto run = playSet(set, "+8 5<enter> 1", 1, extraArgs);
  EXPECT_EQ(run.exitCode, 3) << run.errors;
  return run.number("time");
}

TEST(SetRounds, AQuestionIsGivenTheSetsSecondsOrThoseOfTheCommandLine) {
  const std::string topic = textTopic("בעלי חיים", 1);
  const double ten = timeOfAnUnansweredRound(topic, {});
  // A set without settings gives ten seconds, so 3 ends the round 10 - 3 = 7 sooner, and 60 below
  // ends it 50 later.
  EXPECT_DOUBLE_EQ(timeOfAnUnansweredRound("[settings]\nseconds = 3\n" + topic, {}), ten - 7);
  EXPECT_DOUBLE_EQ(timeOfAnUnansweredRound("[settings]\nseconds = 60\n" + topic, {}), ten + 50);
  EXPECT_DOUBLE_EQ(timeOfAnUnansweredRound("[settings]\nseconds = 60\n" + topic, {"--seconds", "3"}), ten - 7)
      << "the command line wins over the set";
  const std::string map = "[map] ערים\n" + placeQuestion(1);
  EXPECT_DOUBLE_EQ(timeOfAnUnansweredRound("[settings]\nseconds = 4\n" + map, {}),
                   timeOfAnUnansweredRound(map, {}) - 6)
      << "the map round counts them too";
}

TEST(SetRounds, TheOriginalDataPlaysAsBeforeUnlessTheCommandLineAsksOtherwise) {
  // Two answered rounds, a text topic and topic 4, then a third whose question gets no answer.
  // That last round runs its whole countdown, so a default other than ten seconds would show in
  // the final state and the tones.
  const std::string script = std::string(fixtures::kStart) + "5<enter> 1 +3 2 7<enter> 4 +2 1 9<enter> 2";
  fixtures::RunOptions plain;
  const auto original = fixtures::runHeadless(fixtures::defaultData(), script, plain);
  fixtures::RunOptions tenSeconds;
  tenSeconds.extraArgs = {"--seconds", "10"};
  const auto asked = fixtures::runHeadless(fixtures::defaultData(), script, tenSeconds);
  // The loop below walks only the original's fields, so the sizes are compared first to catch a
  // field that only the other run has.
  EXPECT_EQ(asked.state.size(), original.state.size());
  for (const auto& [field, value] : original.state) {
    EXPECT_EQ(asked.state.at(field).text, value.text) << field;
    EXPECT_EQ(asked.state.at(field).number, value.number) << field;
  }
  // This must stop the test on a mismatch, because the loop indexes both lists by the original's
  // length.
  ASSERT_EQ(asked.tones.size(), original.tones.size());
  for (std::size_t i = 0; i < original.tones.size(); ++i) {
    EXPECT_EQ(asked.tones[i].startSeconds, original.tones[i].startSeconds) << "tone " << i;
    EXPECT_EQ(asked.tones[i].frequencyHz, original.tones[i].frequencyHz) << "tone " << i;
  }
  fixtures::RunOptions threeSeconds;
  threeSeconds.extraArgs = {"--seconds", "3"};
  const std::string unanswered = std::string(fixtures::kStart) + "+8 5<enter> 1";
  EXPECT_DOUBLE_EQ(fixtures::runHeadless(fixtures::defaultData(), unanswered, threeSeconds).number("time"),
                   fixtures::runHeadless(fixtures::defaultData(), unanswered, plain).number("time") - 7);
}

// Each case reads the ink of the right answer and of another one as a control. On the text screen
// 4 is the ordinary ink and 5 the mark; on the map they are 13 and 219. Column 11 is the first
// cell of an answer's text, after the three cells of "1) " that begin at column 8. In the
// unanswered case +11 outlasts the ten seconds.
TEST(SetRounds, AfterAWrongAnswerOrNoneTheRightOneIsMarkedInTheMessagesColour) {
  const std::string show = "[settings]\nshow-answer = yes\n";
  const std::string topic = textTopic("בעלי חיים", 1);
  const std::string map = "[map] ערים\n" + placeQuestion(1);
  const struct {
    const char* rule;
    std::string set;
    std::vector<std::string> args;
    std::string keys;  // the topic and the answer, if any
    int rightRow, otherRow, column;
    int rightInk, otherInk;
  } cases[] = {
      {"a wrong answer", show + topic, {}, "1 2", 10, 12, 11, 5, 4},
      {"no answer at all", show + topic, {}, "1 +11", 10, 12, 11, 5, 4},
      {"a right answer is left as it is", show + topic, {}, "1 1", 10, 12, 11, 4, 4},
      {"the set does not ask for it", topic, {}, "1 2", 10, 12, 11, 4, 4},
      {"the command line asks for it", topic, {"--show-answer"}, "1 2", 10, 12, 11, 5, 4},
      {"on the map screen", show + map, {}, "1 3", 9, 10, 24, 219, 13},
  };
  for (const auto& c : cases) {
    fixtures::TempDir directory("marked");
    const std::string shotFile = directory.file("feedback.png");
    // The shot comes a second after the answer, while the round's feedback is still on the screen.
    const auto run = playSet(c.set, "+8 5<enter> " + c.keys + " +1 <shot:" + shotFile + ">", 1, c.args,
                             std::move(directory));
    ASSERT_EQ(run.exitCode, 3) << c.rule << ": " << run.errors;
    const fixtures::Shot shot = readShot(shotFile);
    EXPECT_EQ(inkOf(shot, c.rightRow, c.column), c.rightInk) << c.rule << ": the right answer";
    EXPECT_EQ(inkOf(shot, c.otherRow, c.column), c.otherInk) << c.rule << ": another answer";
  }
}

TEST(SetRounds, AWholeGameOfASetIsPlayedWithItsQuestions) {
  const struct {
    const char* rule;
    std::string text;
    std::string fileName;
  } cases[] = {
      {"a question set", textTopic("בעלי חיים", 1) + "[map] ערים\n" + placeQuestion(1), "quiz.chidon"},
      // The first question of a topic has its right answer first, as the set above has.
      {"a spreadsheet, made a set as it is opened",
       "בעלי חיים,שאלה 1,נכון,לא,גם לא,אף לא\nערים,איפה 1,ירושלים,חברון,רמלה,עכו,31.778,35.235\n",
       "quiz.csv"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    fixtures::TempDir directory("whole");
    const std::string question = directory.file("question.png");
    const std::string place = directory.file("place.png");
    // Plays topic 1 at stake 5 and the map at stake 7, both answered rightly. Esc at the next
    // stake then ends the game, and x is the key the farewell screen waits for.
    std::string script = "+8 5<enter> 1 +1 <shot:";
    script.append(question).append("> 1 +8 7<enter> 2 +1 <shot:").append(place).append("> 1 <esc> x");
    const auto run = playSet(c.text, script, 1, {}, std::move(directory), c.fileName);
    EXPECT_EQ(run.ending(), "farewell") << run.errors;
    // For the spreadsheet this also checks that turning it into a set reported nothing.
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(textAt(readShot(question), 7, 3, 6), gameText("שאלה 1"));
    EXPECT_EQ(textAt(readShot(question), 10, 8, 7), "1) " + gameText("נכון"));
    EXPECT_EQ(textAt(readShot(place), 7, 20, 6), gameText("איפה 1"));
    // The gains are twice the stakes, 10 for 5 and 14 for 7, on top of the two opening scores of
    // 150: 324 in all.
    EXPECT_EQ(run.number("rightScore") + run.number("leftScore"), 300 + 10 + 14) << "both answers right";
  }
}

}  // namespace

}  // namespace chidon
