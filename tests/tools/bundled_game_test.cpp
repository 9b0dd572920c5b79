// A whole headless game on the bundled data set: every topic played once, then Esc at the stake and
// a key on the farewell screen.

#include <gtest/gtest.h>

#include <cmath>

#include "fixtures/headless_run.h"
#include "tools/tool_files.h"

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
        fixtures::runHeadless(tooltests::builtDataDir().string(), script, options);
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

}  // namespace
