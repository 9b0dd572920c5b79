// chidon-data build makes the whole data directory with one command, the build's own data directory
// included; and an author's own questions go from source to play as the README shows.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "chidon-data/build.h"
#include "chidon-data/check.h"
#include "files/data_file_names.h"
#include "fixtures/data_set.h"
#include "fixtures/headless_run.h"
#include "fixtures/tool_files.h"

namespace chidon {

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
  EXPECT_EQ(namesIn(fixtures::builtDataDir()), dataFiles());
}

// The build's data directory is made by the same command: built again from data/, every file comes out
// byte for byte the same, and the directory is clean.
TEST(DataBuild, OneCommandMakesTheWholeDataDirectory) {
  const fixtures::TempDir out("whole-build");
  const fs::path dir = fs::path(out.path()) / "data";
  const data::BuildResult built = data::buildDataDirectory(fixtures::sourceDataDir(), dir, {});
  EXPECT_TRUE(built.problems.empty()) << built.problems.front();
  EXPECT_TRUE(built.notes.empty()) << built.notes.front();
  EXPECT_TRUE(built.warnings.empty()) << built.warnings.front();
  ASSERT_EQ(namesIn(dir), dataFiles());
  for (const std::string& name : dataFileNames()) {
    EXPECT_EQ(fixtures::readFile(dir / name), fixtures::readFile(fixtures::builtDataDir() / name)) << name;
  }
  const data::CheckResult checked = data::checkDataDirectory(dir, {}, fixtures::sourceDataDir());
  EXPECT_TRUE(checked.problems.empty()) << checked.problems.front();
}

using fixtures::ToolRun;

ToolRun chidonData(const std::string& arguments) {
  return fixtures::runTool("chidon-data", arguments);
}

// Every file below dir with its bytes.
std::map<std::string, std::string> filesBelow(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir)) {
    if (entry.is_regular_file()) files[entry.path().string()] = fixtures::readFile(entry.path());
  }
  return files;
}

// show reads a file as the game does: a huge file or a pipe is refused unread, with the game's reason.
TEST(DataShow, ReadsThroughTheGamesReader) {
  const fixtures::TempDir work("show");
  const fs::path huge = fs::path(work.path()) / "huge.trv";
  fixtures::writeFile(huge, "x");
  fs::resize_file(huge, std::uintmax_t{1} << 30);  // sparse: no disk is used
  const fs::path pipe = fs::path(work.path()) / "pipe.trv";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  struct Case {
    const char* rule;
    fs::path file;
    std::string problem;
  };
  const Case cases[] = {
      {"a file of 1 GB, once read whole into memory", huge,
       "is larger than 16 MiB, too large for a data file"},
      {"a FIFO, once called missing", pipe, "is not a regular file (a device, a pipe or a socket)"},
      {"a directory", fs::path(work.path()), "is a directory, not a file"},
  };
  for (const Case& c : cases) {
    const ToolRun run = chidonData("show " + c.file.string());
    EXPECT_EQ(run.exitCode, 1) << c.rule;
    EXPECT_EQ(run.output, "chidon-data: " + c.file.string() + ": " + c.problem + "\n") << c.rule;
  }
}

// A build never writes over its sources: into SRC itself the built start.txt (code page 862) would
// replace its UTF-8 source, and into a folder of sources it would mix with them.
TEST(DataBuild, ADirectoryThatHoldsTheSourcesIsRefusedAndTheSourcesStay) {
  const fixtures::TempDir work("over-sources");
  const fs::path source = fs::path(work.path()) / "src";
  fs::copy(fixtures::sourceDataDir(), source, fs::copy_options::recursive);
  fs::create_symlink(source, fs::path(work.path()) / "link");
  struct Case {
    const char* rule;
    std::string out;
    int exitCode;
  };
  const Case cases[] = {
      {"the sources themselves", source.string(), 2},
      {"the sources through a link", (fs::path(work.path()) / "link").string(), 2},
      {"the sources with a dot", (source / ".").string(), 2},
      {"a folder of question sources", (source / "questions").string(), 2},
      {"a folder of recipes", (source / "pictures").string(), 2},
      {"a folder of its own inside the sources", (source / "built").string(), 0},
  };
  for (const Case& c : cases) {
    const std::map<std::string, std::string> before = filesBelow(source);
    const ToolRun run = chidonData("build " + source.string() + " " + c.out);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.rule << ": " << run.output;
    if (c.exitCode == 0) continue;
    EXPECT_EQ(run.output, "chidon-data: " + c.out + ": holds sources of " + source.string() +
                              ", which the build would write over; build into a directory of its own (see "
                              "chidon-data --help)\n")
        << c.rule;
    EXPECT_EQ(filesBelow(source), before) << c.rule << ": every source as it was";
  }
  // Built again into its own folder, where the instructions it wrote stand: that is no source.
  EXPECT_EQ(chidonData("build " + source.string() + " " + (source / "built").string()).exitCode, 0);

  // The picture generator writes its palette file over its picture no more than over its recipe.
  const fs::path recipe = source / "pictures" / "vemko.recipe";
  const fs::path picture = fs::path(work.path()) / "title.gif";
  const ToolRun both =
      fixtures::runTool("picgen", recipe.string() + " " + picture.string() + " " + picture.string());
  EXPECT_EQ(both.exitCode, 2);
  EXPECT_EQ(both.output, "picgen: " + picture.string() + ": the same file as " + picture.string() +
                             "; each file needs a name of its own\n");
  EXPECT_FALSE(fs::exists(picture));
}

// A holiday question of our own, its right answer first: answering 1 is right whichever is drawn.
constexpr const char* kOwnQuestion = "? באיזה חג אוכלים מצות?\n* פסח\n- סוכות\n- שבועות\n- פורים\n";

// Sources of one's own laid out as data/ is: the bundled sources copied, the holidays replaced by
// questions of one's own, built, checked and played.
TEST(DataBuild, AnAuthorsOwnQuestionsGoFromSourceToPlay) {
  const fixtures::TempDir work("author");
  const fs::path set = fs::path(work.path()) / "my-set";
  const fs::path data = fs::path(work.path()) / "my-data";
  fs::copy(fixtures::sourceDataDir(), set, fs::copy_options::recursive);
  fs::remove(set / "CMakeLists.txt");
  std::string questions;
  for (int i = 0; i < 36; ++i) questions += std::string(i > 0 ? "\n" : "") + kOwnQuestion;
  fixtures::writeFile(set / "questions" / "hagim.txt", questions);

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
  fs::copy(fixtures::sourceDataDir(), set, fs::copy_options::recursive);
  const fs::path holidays = set / "questions" / "hagim.txt";
  const int lines = static_cast<int>(fixtures::linesOf(holidays).size());
  fixtures::writeFile(holidays, fixtures::readFile(holidays) + "\n" + kOwnQuestion);
  fixtures::writeFile(set / "questions" / "science.txt", kOwnQuestion);

  const ToolRun built = chidonData("build " + set.string() + " " + data.string());
  EXPECT_EQ(built.exitCode, 0) << built.output;
  EXPECT_NE(built.output.find("warning: " + (set / "questions" / "science.txt").string() +
                              ": no topic of the game has this stem"),
            std::string::npos)
      << built.output;
  const ToolRun checked = chidonData("check --sources " + set.string() + " " + data.string());
  EXPECT_EQ(checked.exitCode, 0) << checked.output;
  // The new question's "?" stands after the blank line that follows the old last line; the check reads
  // the sources as the build does.
  EXPECT_EQ(
      checked.output,
      "chidon-data: warning: " + holidays.string() + ":" + std::to_string(lines + 2) +
          ": hagim.trv: question 37 is never asked; the game draws from the first 36, so it is checked field "
          "by field "
          "only\n"
          "chidon-data: warning: " +
          (set / "questions" / "science.txt").string() + ": no topic of the game has this stem" +
          ", so nothing is built from it; a new topic is a line in the topic table (src/files/topics.txt)\n");
}

// A topic with fewer questions than the game draws from would end a game with an error later: the build
// fails at once and writes no file for it, and sources still being written make it a note.
TEST(DataBuild, ATopicShortOfItsCountFailsTheBuild) {
  const fixtures::TempDir work("author-short");
  const fs::path set = fs::path(work.path()) / "my-set";
  const fs::path data = fs::path(work.path()) / "my-data";
  fs::copy(fixtures::sourceDataDir(), set, fs::copy_options::recursive);
  std::string questions;
  for (int i = 0; i < 30; ++i) questions += std::string(i > 0 ? "\n" : "") + kOwnQuestion;
  const fs::path holidays = set / "questions" / "hagim.txt";
  fixtures::writeFile(holidays, questions);
  const std::string said =
      holidays.string() +
      ": holds 30 whole questions; the game draws from the first 36 and would stop a game "
      "with an error when it draws one of 31 to 36";

  const ToolRun built = chidonData("build " + set.string() + " " + data.string());
  EXPECT_EQ(built.exitCode, 1);
  EXPECT_EQ(built.output, "chidon-data: " + said + "\n");
  EXPECT_FALSE(fs::exists(data / "hagim.trv"));
  EXPECT_TRUE(fs::exists(data / "bible.trv")) << "the other files are written";

  const ToolRun partial = chidonData("build --partial " + set.string() + " " + data.string());
  EXPECT_EQ(partial.exitCode, 0);
  EXPECT_EQ(partial.output, "chidon-data: note: " + said + "\n");
  EXPECT_TRUE(fs::exists(data / "hagim.trv"));
}

// Every line a tool writes begins with its name, as the game's own lines begin "chidon: ": notes,
// warnings, problems and the count of problems, and the usage of a bad command line.
TEST(DataBuild, EveryLineOfTheToolsBeginsWithTheirName) {
  const fixtures::TempDir work("tool-lines");
  const fs::path empty = fs::path(work.path()) / "empty";
  const fs::path stray = fs::path(work.path()) / "stray";
  fs::create_directories(empty);
  fs::create_directories(stray / "questions");
  fixtures::writeFile(stray / "questions" / "science.txt", kOwnQuestion);
  const std::string out = (fs::path(work.path()) / "out").string();
  struct Case {
    const char* rule;
    std::string tool;
    std::string arguments;
    std::string said;  // a line holds this
  };
  const Case cases[] = {
      {"a note of a source not written yet", "chidon-data", "build --partial " + empty.string() + " " + out,
       "chidon-data: note: " + (empty / "questions" / "brachot.txt").string()},
      {"a warning of a question file no topic reads", "chidon-data",
       "build --partial " + stray.string() + " " + out, "chidon-data: warning: "},
      {"a problem, then the count of them", "chidon-data", "check " + empty.string(),
       "chidon-data: brachot.trv: missing"},
      {"a bad command line", "chidon-data", "check", "chidon-data: check takes SET.chidon, FILE.csv or DIR"},
      {"the picture generator's usage", "picgen", "", "picgen: usage: picgen RECIPE OUT.gif"},
      {"the picture generator's problem", "picgen", empty.string() + "/none.recipe " + out + ".gif",
       "picgen: " + (empty / "none.recipe").string() + ": cannot be opened (no such file or directory)"},
      {"the font converter's usage", "chidon-fontconv", "", "chidon-fontconv: usage: chidon-fontconv"},
      {"the text generator's usage", "chidon-textgen", "", "chidon-textgen: usage: chidon-textgen texts"},
  };
  for (const Case& c : cases) {
    const ToolRun run = fixtures::runTool(c.tool, c.arguments);
    EXPECT_NE(run.output.find(c.said), std::string::npos) << c.rule << ":\n" << run.output;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);)
      EXPECT_EQ(line.rfind(c.tool + ": ", 0), 0u) << c.rule << ": " << line;
  }
}

// The help shows every command and option, the set format with its example, its limits and the
// answer-placing rule of import.
TEST(DataBuild, TheHelpNamesEveryCommandAndOption) {
  const ToolRun help = chidonData("--help");
  EXPECT_EQ(help.exitCode, 0);
  for (const char* item : {"chidon-data build",
                           "chidon-data check",
                           "chidon-data show",
                           "chidon-data import",
                           "chidon-data print",
                           "chidon-data pack",
                           "--version",
                           "--partial",
                           "--sources SRC",
                           "questions/STEM.txt",
                           "pictures/STEM.recipe",
                           "warning: ",
                           "Exit codes",
                           "[topic] ",
                           "[map] ",
                           "@ 31.78, 35.23",
                           "[instructions]",
                           "seconds = 15",
                           "a question 35 characters and an answer 28",
                           "20 and 15 on the map screen",
                           "k mod 4 + 1"}) {
    EXPECT_NE(help.output.find(item), std::string::npos) << item;
  }
}

}  // namespace

}  // namespace chidon
