// The installed programs explain themselves: each manual page names every command and option its
// program's --help names, says the version both programs give, and is roff that groff reads without a
// warning.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>

#include "fixtures/child_process.h"
#include "fixtures/headless_run.h"
#include "fixtures/tool_files.h"

namespace chidon {

namespace {

namespace fs = std::filesystem;

// The page as the build gives it its version.
fs::path builtPage(std::string_view name) {
  return fs::path(CHIDON_BINARY_DIR) / "man" / name;
}

// Every "--option" of a help text.
std::set<std::string> optionsOf(const std::string& help) {
  std::set<std::string> options;
  const std::regex option("--[a-z][a-z-]*[a-z]");
  for (auto it = std::sregex_iterator(help.begin(), help.end(), option); it != std::sregex_iterator(); ++it)
    options.insert(it->str());
  return options;
}

// roff writes a hyphen that is to stay one as \-.
std::string inRoff(std::string_view text) {
  std::string out;
  for (const char c : text) out += c == '-' ? std::string("\\-") : std::string(1, c);
  return out;
}

struct PageCase {
  const char* page;
  std::string help;
  std::string version;             // what --version prints
  std::vector<std::string> words;  // commands beside the options
  const char* rule;
};

TEST(ManualPages, EachPageNamesWhatItsHelpNamesAndTheVersion) {
  const fixtures::Captured chidonHelp = fixtures::runCaptured({"--help"});
  const fixtures::Captured chidonVersion = fixtures::runCaptured({"--version"});
  const fixtures::ToolRun dataHelp = fixtures::runTool("chidon-data", "--help");
  const fixtures::ToolRun dataVersion = fixtures::runTool("chidon-data", "--version");
  ASSERT_EQ(chidonHelp.exitCode, 0);
  ASSERT_EQ(dataHelp.exitCode, 0);
  const PageCase cases[] = {
      {"chidon.6", chidonHelp.output, chidonVersion.output, {"picture"}, "chidon's page"},
      {"chidon-data.1",
       dataHelp.output,
       dataVersion.output,
       {"check", "build", "import", "print", "pack", "show"},
       "chidon-data's page"},
  };
  for (const PageCase& c : cases) {
    SCOPED_TRACE(c.rule);
    const std::string page = fixtures::readFile(builtPage(c.page));
    const std::set<std::string> options = optionsOf(c.help);
    EXPECT_GE(options.size(), 3u) << "the help names its options";
    for (const std::string& option : options)
      EXPECT_NE(page.find(inRoff(option)), std::string::npos) << option << " is not in " << c.page;
    for (const std::string& word : c.words)
      EXPECT_NE(page.find(".BI " + inRoff(word) + " "), std::string::npos) << word << " is not in " << c.page;
    // "chidon 1.0.0\n", "chidon-data 1.0.0\n": the version as the page's title line gives it.
    const std::size_t blank = c.version.find(' ');
    ASSERT_NE(blank, std::string::npos) << c.version;
    const std::string version = c.version.substr(blank + 1, c.version.size() - blank - 2);
    EXPECT_NE(page.find("\"chidon " + version + "\""), std::string::npos) << c.page << " holds " << version;
  }
}

TEST(ManualPages, GroffReadsEachPageWithoutAWarning) {
  for (const char* page : {"chidon.6", "chidon-data.1"}) {
    const fixtures::ChildRun run = fixtures::runChild(
        {"/usr/bin/groff", "-k", "-t", "-man", "-Tutf8", "-ww", "-z", builtPage(page).string()});
    ASSERT_TRUE(run.started) << "groff (Debian's groff-base) runs";
    EXPECT_TRUE(run.exited && run.exitCode == 0) << page;
    EXPECT_EQ(run.errors, "") << page;
  }
}

}  // namespace

}  // namespace chidon
