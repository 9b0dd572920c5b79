// The wheel and the map drawn from their GIF files once and from memory afterwards, the feedback
// messages with their sounds, and a question file cut short.

#include <gtest/gtest.h>

#include <set>

#include "files/data_files.h"
#include "game/texts.h"
#include "play.h"
#include "runtime/render.h"

namespace chidon {

namespace {

using fixtures::readShot;
using fixtures::Rgb;
using fixtures::Shot;

// The palette a shot shows when the DAC holds the picture's colours divided by 4.
bool showsColoursOf(const Shot& shot, const fixtures::Picture& picture) {
  for (std::size_t i = 0; i < 256; ++i) {
    const Rgb& colour = picture.colours[i];
    const Rgb expected{runtime::dacTo8Bit(colour[0] / 4), runtime::dacTo8Bit(colour[1] / 4),
                       runtime::dacTo8Bit(colour[2] / 4)};
    if (shot.palette[i] != expected) return false;
  }
  return true;
}

bool samePixels(const Shot& a, const Shot& b, int x1, int y1, int x2, int y2) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (a.at(x, y) != b.at(x, y)) return false;
  return true;
}

TEST(CachedPictures, TheGifIsReadOnceAndTheBlocksStayApart) {
  // Each palette file holds the other picture's colours, so a shot tells which one set the DAC.
  const fixtures::Picture wheel = fixtures::dataSetPicture(kWheelPicture.stem);
  const fixtures::Picture map = fixtures::dataSetPicture(kMapPicture.stem);
  fixtures::TempDir data("data");
  fixtures::DataSetOptions options;
  options.replace[std::string(kWheelPicture.paletteFile)] = fixtures::paletteFileOf(map);
  options.replace[std::string(kMapPicture.paletteFile)] = fixtures::paletteFileOf(wheel);
  fixtures::writeDataSet(data.path(), options);

  fixtures::TempDir directory("cache");
  auto shot = [&](const char* name) { return "<shot:" + directory.file(name) + ">"; };
  // Rounds 1 and 2 on the map, then the stake screen of round 3.
  const std::string mapRound = " 40<enter> " + fixtures::mapTopicKey() + " +0.5 ";
  const std::string script = "+8 " + shot("wheel1.png") + mapRound + shot("map1.png") + " 3 +4 " +
                             shot("wheel2.png") + mapRound + shot("map2.png") + " 3 +4 " + shot("wheel3.png");
  const std::string dir = directory.path();
  const auto run = fixtures::play(script, 1, data.path(), std::move(directory));
  ASSERT_EQ(run.ending(), "script-ended") << run.errors;
  EXPECT_EQ(run.number("wheelCached"), 1);
  EXPECT_EQ(run.number("mapCached"), 1);
  const Shot wheel1 = readShot(dir + "/wheel1.png"), wheel2 = readShot(dir + "/wheel2.png"),
             wheel3 = readShot(dir + "/wheel3.png");
  const Shot map1 = readShot(dir + "/map1.png"), map2 = readShot(dir + "/map2.png");

  EXPECT_TRUE(showsColoursOf(wheel1, wheel)) << "first round: the GIF's own colours";
  EXPECT_TRUE(showsColoursOf(wheel2, map)) << "later rounds: chng.pal";
  EXPECT_TRUE(showsColoursOf(wheel3, map));
  EXPECT_TRUE(showsColoursOf(map1, map)) << "first map round: the GIF's own colours";
  EXPECT_TRUE(showsColoursOf(map2, wheel)) << "later map rounds: map.pal";

  // The saved rectangles come back as they were, below the scoreboard and above the stake's texts.
  EXPECT_TRUE(samePixels(wheel1, wheel2, 68, 37, 241, 159));
  EXPECT_TRUE(samePixels(wheel1, wheel3, 68, 37, 241, 159));
  EXPECT_EQ(wheel1.at(100, 100), wheel.at(100, 100));
  EXPECT_TRUE(samePixels(map1, map2, 90, 37, 150, 95));
  EXPECT_TRUE(samePixels(map1, map2, 90, 103, 150, 196));
  EXPECT_EQ(map1.at(100, 150), map.at(100, 150));
  // Outside the rectangles the first showing has the whole picture, later ones the fill of 255.
  EXPECT_EQ(wheel1.at(30, 100), wheel.at(30, 100));
  EXPECT_EQ(wheel2.at(30, 100), 255);
  // The scoreboard's black ground, (4, 4) to (111, 36), on the fill of 255 left of and above the wheel.
  for (auto [x, y, colour] : {std::tuple{4, 20, 0}, {111, 4, 0}, {3, 20, 255}, {4, 37, 255}, {112, 4, 255}})
    EXPECT_EQ(wheel2.at(x, y), colour) << x << "," << y;
  EXPECT_EQ(fixtures::textAt(wheel2, 2, 2, 2), fixtures::kRightName);
  EXPECT_EQ(fixtures::textAt(wheel2, 4, 2, 2), fixtures::kLeftName);
  EXPECT_EQ(wheel2.at(250, 100), 255);
  EXPECT_EQ(map1.at(50, 150), map.at(50, 150));
  EXPECT_EQ(map2.at(50, 150), 255);
}

struct Message {
  std::string_view text;
  std::vector<double> sound;  // Hz, in order
};

std::vector<double> runOf(int first, int last, int step) {
  std::vector<double> tones;
  for (int p = 1; p <= 5; ++p)
    for (int j = first; step > 0 ? j <= last : j >= last; j += step) tones.push_back(p * j + 99);
  return tones;
}

std::vector<double> repeated(std::vector<double> pass, int times) {
  std::vector<double> tones;
  for (int i = 0; i < times; ++i) tones.insert(tones.end(), pass.begin(), pass.end());
  return tones;
}

TEST(Feedback, EachMessageComesWithItsSound) {
  const std::vector<double> a = repeated({3499, 2899, 2299, 1699}, 5), b = runOf(45, 900, 300),
                            c = repeated({401, 601, 801}, 7), d = runOf(450, 1, -80), e = runOf(450, 1, -180);
  ASSERT_EQ(b.size(), 15u);
  ASSERT_EQ(d.size(), 30u);
  const Message wrong[] = {
      {texts::kAnswerNotCorrect, a}, {texts::kHowComeYouDoNotKnow, b}, {texts::kWhereDidYouLearnThat, b},
      {texts::kTragicError, c},      {texts::kNeedsImprovement, c},
  };
  const Message right[] = {
      {texts::kVeryRight, d},  {texts::kYouAreAGenius, d},          {texts::kCorrectAnswer, e},
      {texts::kYouAreGood, d}, {texts::kCorrectAnswerExclaimed, d},
  };
  // Rounds of a stake of 1, answered wrong then right in turn, each message shot during its pause.
  constexpr int kRounds = 24;
  fixtures::TempDir directory("feedback");
  const std::string dir = directory.path();
  std::string script = "+8 ";
  for (int round = 0; round < kRounds; ++round)
    script += std::string("1<enter> 1 ") + (round % 2 == 0 ? "2" : "1") + " +1 <shot:" + dir + "/" +
              std::to_string(round) + ".png> +3 ";
  const auto run = fixtures::play(script, 7, fixtures::defaultData(), std::move(directory));
  ASSERT_EQ(run.ending(), "script-ended");

  // The tones after each menu sweep, up to the next one, are the feedback's sound.
  std::vector<std::vector<double>> sounds;
  for (std::size_t i = 0; i + 20 <= run.tones.size(); ++i) {
    if (std::abs(run.tones[i].frequencyHz - 140) > 0.01 ||
        std::abs(run.tones[i + 19].frequencyHz - 2686) > 0.01)
      continue;
    sounds.emplace_back();
    for (std::size_t j = i + 20; j < run.tones.size() && std::abs(run.tones[j].frequencyHz - 140) > 0.01; ++j)
      sounds.back().push_back(run.tones[j].frequencyHz);
  }
  ASSERT_EQ(sounds.size(), static_cast<std::size_t>(kRounds));
  std::set<std::string_view> seen;
  for (int round = 0; round < kRounds; ++round) {
    const Shot shot = readShot(dir + "/" + std::to_string(round) + ".png");
    const auto& messages = round % 2 == 0 ? wrong : right;
    const Message* shown = nullptr;
    for (const Message& message : messages)
      if (fixtures::textAt(shot, 19, 10, static_cast<int>(message.text.size()), 5) == message.text)
        shown = &message;
    ASSERT_NE(shown, nullptr) << "round " << round << ": a message of the answer's kind";
    EXPECT_EQ(fixtures::inkOf(shot, 19, 10), 5);
    EXPECT_EQ(sounds[static_cast<std::size_t>(round)], shown->sound) << "round " << round;
    seen.insert(shown->text);
  }
  EXPECT_EQ(seen.size(), 10u) << "every message comes up in this game";
}

TEST(QuestionFiles, AFileCutShortIsReportedWithTheQuestion) {
  fixtures::TempDir data("data");
  fixtures::DataSetOptions options;
  // Two whole questions and the first three fields of a third: every draw needs more.
  options.replace["brachot.trv"] = "q,*a,-b,-c,-d\r\nq,*a,-b,-c,-d\r\nq,*a,-b\r\n";
  fixtures::writeDataSet(data.path(), options);
  double seed = 1;
  // A seed that draws a question past the second.
  for (; seed < 40; ++seed) {
    const auto run = fixtures::play("40<enter> 1", seed, data.path());
    if (run.exitCode == 1) {
      EXPECT_EQ(run.ending(), "error");
      EXPECT_NE(run.errors.find("brachot.trv"), std::string::npos) << run.errors;
      EXPECT_NE(run.errors.find("question 3"), std::string::npos) << run.errors;
      EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
      break;
    }
  }
  EXPECT_LT(seed, 40) << "some draw ends inside the file";
}

}  // namespace

}  // namespace chidon
