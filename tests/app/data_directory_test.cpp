// Where a run finds its data: --data, the current directory, the places beside the program; and the
// line a run without data files says before its greeting.

#include "app/data_directory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "fixtures/child_process.h"
#include "fixtures/data_set.h"
#include "fixtures/headless_run.h"
#include "runtime/machine.h"

namespace chidon {

namespace {

namespace fs = std::filesystem;

class DataDirectory : public testing::Test {
 protected:
  void touch(const std::string& name) { std::ofstream(current_.file(name)) << "x"; }
  // The directory, or nothing when it fails (error_ then says why).
  std::optional<std::string> resolve(const std::optional<std::string>& given) {
    const auto resolved = app::resolveDataDirectory(given, current_.path(), {"/installed"});
    error_ = resolved.error();
    if (!resolved) return std::nullopt;
    return *resolved;
  }
  fixtures::TempDir current_{"cwd"};
  std::string error_;
};

TEST_F(DataDirectory, TheGivenDirectoryComesFirst) {
  fixtures::TempDir given("given");
  touch("start.txt");
  touch("vemko.gif");
  EXPECT_EQ(resolve(given.path()), given.path());
  EXPECT_EQ(error_, "");
}

TEST_F(DataDirectory, AGivenPathThatIsNoDirectoryIsAnError) {
  touch("start.txt");
  EXPECT_EQ(resolve(current_.file("start.txt")), std::nullopt) << "a failure, not the current directory";
  EXPECT_NE(error_.find("start.txt: not a directory"), std::string::npos) << error_;
  EXPECT_EQ(resolve(current_.file("nowhere")), std::nullopt);
  EXPECT_NE(error_.find("nowhere: not a directory"), std::string::npos) << error_;
}

TEST_F(DataDirectory, TheCurrentDirectoryWhenItHoldsTheDataElseTheInstalledOne) {
  EXPECT_EQ(resolve(std::nullopt), "/installed");
  touch("start.txt");
  EXPECT_EQ(resolve(std::nullopt), "/installed") << "the logo is missing";
  touch("vemko.gif");
  EXPECT_EQ(resolve(std::nullopt), "") << "bare names then open in the current directory";
  EXPECT_EQ(error_, "");
}

// The places beside the program are taken in order, each only when it holds the data files; when none
// does, the first stands for where the data should have been.
TEST_F(DataDirectory, BesideTheProgramTheFirstPlaceThatHoldsTheDataIsTaken) {
  fixtures::TempDir installed("installed");
  fixtures::TempDir built("built");
  const std::vector<std::string> beside{installed.path(), built.path()};
  const auto resolveBeside = [&] { return app::resolveDataDirectory(std::nullopt, current_.path(), beside); };
  EXPECT_EQ(*resolveBeside(), installed.path()) << "nothing anywhere: the installation's place";
  fixtures::writeDataSet(built.path());
  EXPECT_EQ(*resolveBeside(), built.path()) << "only the build holds the data";
  fixtures::writeDataSet(installed.path());
  EXPECT_EQ(*resolveBeside(), installed.path()) << "the installation comes before the build";
  touch("start.txt");
  touch("vemko.gif");
  EXPECT_EQ(*resolveBeside(), "") << "the current directory comes before both";
}

// The report: one line, where the program looked, and how to point at another directory; none when the
// directory chosen holds any of the data files (the game then plays as far as they go).
TEST_F(DataDirectory, NoDataFilesAnywhereIsOneLineNamingWhereItLooked) {
  fixtures::TempDir installed("installed");
  const std::string built = installed.path() + "/no-such-build/data";
  const std::vector<std::string> beside{installed.path(), built};
  fixtures::TempDir given("given");

  struct Case {
    const char* rule;
    std::optional<std::string> given;
    std::vector<std::string> filesInCurrent;
    std::vector<std::string> filesInstalled;
    std::vector<std::string> mentions;  // empty: no report
  };
  const Case cases[] = {
      {"nothing given and nothing anywhere: every place searched is named",
       std::nullopt,
       {},
       {},
       {"no data files found", "the current directory (" + current_.path() + ")", installed.path(), built,
        "--data DIR"}},
      {"a current directory with only the instructions is not taken, and the installation has none",
       std::nullopt,
       {"start.txt"},
       {},
       {"no data files found", installed.path(), "--data DIR"}},
      {"an installation with some of the files plays as far as they go", std::nullopt, {}, {"map.pal"}, {}},
      {"a given directory with none of them names it and the files it lacks",
       given.path(),
       {},
       {},
       {"no data files in " + given.path(), "start.txt", "vemko.gif", "map.pal", "--data DIR"}},
  };
  for (const Case& c : cases) {
    for (const std::string& name : fixtures::dataFileNames()) {
      fs::remove(current_.file(name));
      fs::remove(installed.file(name));
    }
    for (const std::string& name : c.filesInCurrent) touch(name);
    for (const std::string& name : c.filesInstalled) std::ofstream(installed.file(name)) << "x";
    const std::optional<std::string> report = app::missingDataReport(c.given, current_.path(), beside);
    if (c.mentions.empty()) {
      EXPECT_EQ(report, std::nullopt) << c.rule;
      continue;
    }
    ASSERT_TRUE(report.has_value()) << c.rule;
    EXPECT_EQ(report->find('\n'), std::string::npos) << c.rule;
    for (const std::string& part : c.mentions)
      EXPECT_NE(report->find(part), std::string::npos) << c.rule << ": " << part << " in " << *report;
  }
}

// The whole run: the report comes before the greeting, on the screen in whole words and on standard
// error with the program's name, and ends the run with code 1.
TEST(DataMissing, TheRunSaysSoBeforeTheGreetingAndEndsWithCodeOne) {
  fixtures::TempDir empty("empty");
  const fixtures::HeadlessRun run = fixtures::runHeadless(empty.path(), "n abc<enter> xyz<enter>");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.ending(), "error");
  EXPECT_EQ(run.errors.rfind("chidon: no data files in " + empty.path(), 0), 0u) << run.errors;
  EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
  EXPECT_EQ(run.text("rightName"), "") << "no name was asked for";

  // The text screen, row by row: the report's words, each whole, and nothing of the greeting.
  const runtime::VideoState& video = runtime::machine().video;
  ASSERT_EQ(video.mode, runtime::VideoMode::Text);
  std::string shown;
  for (int row = 0; row < runtime::kTextRows; ++row) {
    std::string text;
    for (int column = 0; column < runtime::kTextColumns; ++column)
      text += static_cast<char>(
          video.text[static_cast<std::size_t>(row * runtime::kTextColumns + column)].character);
    text.erase(text.find_last_not_of(' ') + 1);
    if (text.empty()) continue;
    if (!shown.empty() && shown.back() != '/') shown += ' ';
    shown += text;
  }
  EXPECT_EQ("chidon: " + shown + "\n", run.errors)
      << "the screen shows the report in whole words, and only it";
}

// Where the data came from is part of what a report says: data that the run took from the current
// directory without being asked names that directory, so a player who meant the installed data sees
// why it was not played; a --data directory that cannot be read is said as such, not file by file.
TEST(DataMissing, AReportSaysWhereTheDataCameFrom) {
  fixtures::TempDir current("cwd-data");
  fixtures::DataSetOptions withoutWheel;
  withoutWheel.omit = {"changerb.gif"};
  fixtures::writeDataSet(current.path(), withoutWheel);
  fixtures::TempDir locked("locked");
  fixtures::writeDataSet(locked.path());
  fs::permissions(locked.path(), fs::perms::none);
  std::ofstream(current.file("keys.txt")) << "n abc<enter> xyz<enter>";
  struct Case {
    const char* rule;
    std::vector<std::string> data;  // the --data option, when there is one
    int exitCode;
    std::string said;  // the whole of standard error
  };
  const Case cases[] = {
      {"the current directory's data, taken unasked, lacking a file",
       {},
       1,
       "chidon: the data in the current directory (" + current.path() + ") lacks changerb.gif\n"},
      {"the same directory given with --data: the file alone",
       {"--data", current.path()},
       1,
       "chidon: " + current.file("changerb.gif") + ": cannot be opened (no such file or directory)\n"},
      {"a --data directory nobody may read",
       {"--data", locked.path()},
       2,
       "chidon: --data " + locked.path() + ": the directory cannot be read (permission denied)\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{fixtures::chidonExecutable(), "--headless", "--keys", "keys.txt"};
    args.insert(args.end(), c.data.begin(), c.data.end());
    fixtures::ChildOptions options;
    options.workingDirectory = current.path();
    options.obeyFilePermissions = true;
    const fixtures::ChildRun run = fixtures::runChild(args, options);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.rule << ": " << run.errors;
    EXPECT_EQ(run.errors, c.said) << c.rule;
  }
  fs::permissions(locked.path(), fs::perms::owner_all);
}

}  // namespace

}  // namespace chidon
