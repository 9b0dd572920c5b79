// chidon-data build makes the whole data directory with one command, the build's own data directory
// included; and an author's own questions go from source to play as the README shows.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "build.h"
#include "check.h"
#include "files/data_file_names.h"
#include "fixtures/data_set.h"
#include "fixtures/headless_run.h"
#include "tools/tool_files.h"

namespace {

namespace fs = std::filesystem;

std::set<std::string> namesIn(const fs::path& dir) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
    names.insert(entry.path().filename().string() + (entry.is_regular_file() ? "" : "/"));
  }
  return names;
}

std::set<std::string> dataFiles() {
  const std::vector<std::string> names = dataFileNames();
  return {names.begin(), names.end()};
}

TEST(DataBuild, TheBuildsDataDirectoryHoldsTheDataFilesAndNothingElse) {
  EXPECT_EQ(namesIn(tooltests::builtDataDir()), dataFiles());
}

// The build's data directory is made by the same command: built again from data/, every file comes out
// byte for byte the same, and the directory is clean.
TEST(DataBuild, OneCommandMakesTheWholeDataDirectory) {
  const fixtures::TempDir out("whole-build");
  const fs::path dir = fs::path(out.path()) / "data";
  const datatools::BuildResult built = datatools::buildDataDirectory(tooltests::sourceDataDir(), dir, {});
  EXPECT_TRUE(built.problems.empty()) << built.problems.front();
  EXPECT_TRUE(built.notes.empty()) << built.notes.front();
  EXPECT_TRUE(built.warnings.empty()) << built.warnings.front();
  ASSERT_EQ(namesIn(dir), dataFiles());
  for (const std::string& name : dataFileNames()) {
    EXPECT_EQ(tooltests::readFile(dir / name), tooltests::readFile(tooltests::builtDataDir() / name)) << name;
  }
  const datatools::CheckResult checked = datatools::checkDataDirectory(dir, {}, tooltests::sourceDataDir());
  EXPECT_TRUE(checked.problems.empty()) << checked.problems.front();
}

struct ToolRun {
  int exitCode = -1;
  std::string output;  // standard output and standard error
};

ToolRun chidonData(const std::string& arguments) {
  const std::string command =
      std::string(CHIDON_BINARY_DIR) + "/tools/chidon-data/chidon-data " + arguments + " 2>&1";
  ToolRun run;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return run;
  std::array<char, 4096> buffer{};
  while (const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe.get()))
    run.output.append(buffer.data(), read);
  const int status = pclose(pipe.release());
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// A holiday question of our own, its right answer first: answering 1 is right whichever is drawn.
constexpr const char* kOwnQuestion = "? באיזה חג אוכלים מצות?\n* פסח\n- סוכות\n- שבועות\n- פורים\n";

// The README's worked example: the bundled sources copied, the holidays replaced by questions of one's
// own, built, checked and played.
TEST(DataBuild, AnAuthorsOwnQuestionsGoFromSourceToPlay) {
  const fixtures::TempDir work("author");
  const fs::path set = fs::path(work.path()) / "my-set";
  const fs::path data = fs::path(work.path()) / "my-data";
  fs::copy(tooltests::sourceDataDir(), set, fs::copy_options::recursive);
  fs::remove(set / "CMakeLists.txt");
  std::string questions;
  for (int i = 0; i < 36; ++i) questions += std::string(i > 0 ? "\n" : "") + kOwnQuestion;
  tooltests::writeFile(set / "questions" / "hagim.txt", questions);

  const ToolRun built = chidonData("build " + set.string() + " " + data.string());
  ASSERT_EQ(built.exitCode, 0) << built.output;
  EXPECT_EQ(built.output, "");
  const ToolRun checked = chidonData("check --sources " + set.string() + " " + data.string());
  EXPECT_EQ(checked.exitCode, 0) << checked.output;
  EXPECT_EQ(checked.output, "");

  // Names, a stake of 10, the holidays, answer 1: right, so the player has 150 + 2 x 10.
  const fixtures::HeadlessRun run =
      fixtures::runHeadless(data.string(), "n abc<enter> xyz<enter> 10<enter> 2 +3 1");
  ASSERT_EQ(run.exitCode, 3) << run.errors;
  EXPECT_EQ(run.number("rightScore") + run.number("leftScore"), 320) << "our question was asked";
}

// What an author adds that the game will not use is said, not silently dropped: a 37th holiday question
// (the topic table draws from 36), at its source line; a question file of a stem no topic has.
TEST(DataBuild, WhatTheGameWouldNeverUseIsAWarning) {
  const fixtures::TempDir work("author-extra");
  const fs::path set = fs::path(work.path()) / "my-set";
  const fs::path data = fs::path(work.path()) / "my-data";
  fs::copy(tooltests::sourceDataDir(), set, fs::copy_options::recursive);
  const fs::path holidays = set / "questions" / "hagim.txt";
  const int lines = static_cast<int>(tooltests::linesOf(holidays).size());
  tooltests::writeFile(holidays, tooltests::readFile(holidays) + "\n" + kOwnQuestion);
  tooltests::writeFile(set / "questions" / "science.txt", kOwnQuestion);

  const ToolRun built = chidonData("build " + set.string() + " " + data.string());
  EXPECT_EQ(built.exitCode, 0) << built.output;
  EXPECT_NE(built.output.find("warning: " + (set / "questions" / "science.txt").string() +
                              ": no topic of the game has this stem"),
            std::string::npos)
      << built.output;
  const ToolRun checked = chidonData("check --sources " + set.string() + " " + data.string());
  EXPECT_EQ(checked.exitCode, 0) << checked.output;
  // The new question's "?" stands after the blank line that follows the old last line.
  EXPECT_EQ(checked.output,
            "warning: " + holidays.string() + ":" + std::to_string(lines + 2) +
                ": hagim.trv: question 37 is never asked; the game draws from the first 36\n");
}

TEST(DataBuild, TheHelpNamesEveryCommandAndOption) {
  const ToolRun help = chidonData("--help");
  EXPECT_EQ(help.exitCode, 0);
  for (const char* item :
       {"chidon-data build", "chidon-data check", "chidon-data show", "--partial", "--sources SRC",
        "questions/STEM.txt", "pictures/STEM.recipe", "warning: ", "Exit codes"}) {
    EXPECT_NE(help.output.find(item), std::string::npos) << item;
  }
}

}  // namespace
