// chidon-data check --sources holds each built file against what its source builds to now: a source
// edited after the build, a file changed by hand, a recipe that draws another picture, each is said
// with the file and which of the two is newer; a source saved again unchanged is only a note.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "chidon-data/build.h"
#include "chidon-data/check.h"
#include "fixtures/data_set.h"
#include "fixtures/tool_files.h"

namespace chidon {

namespace {

namespace fs = std::filesystem;

// A file's time moved a minute on, as an edit after the build would leave it.
void touchLater(const fs::path& file) {
  fs::last_write_time(file, fs::last_write_time(file) + std::chrono::minutes(1));
}

void replaceIn(const fs::path& file, const std::string& from, const std::string& to) {
  std::string text = fixtures::readFile(file);
  const std::size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from << " in " << file;
  text.replace(at, from.size(), to);
  fixtures::writeFile(file, text);
}

struct StaleCase {
  std::function<void(const fs::path& src, const fs::path& dir)> change;
  std::string problems;  // with SRC and DIR for the directories
  std::string notes;
  const char* rule;
};

std::string withDirectories(std::string text, const fs::path& src, const fs::path& dir) {
  for (const auto& [name, path] : {std::pair{"SRC", src}, std::pair{"DIR", dir}}) {
    for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at))
      text.replace(at, 3, path.string());
  }
  return text;
}

TEST(SourceFreshness, ABuiltFileIsHeldAgainstWhatItsSourceBuildsToNow) {
  const StaleCase cases[] = {
      {[](const fs::path& src, const fs::path&) {
         replaceIn(src / "questions" / "hagim.txt", "* רימון", "* הרימון");
         touchLater(src / "questions" / "hagim.txt");
       },
       "SRC/questions/hagim.txt: hagim.trv: is not what its source builds to now; the source is newer: build "
       "again (chidon-data build SRC DIR)\n",
       "", "a question edited after the build"},
      {[](const fs::path& src, const fs::path& dir) {
         replaceIn(dir / "start.txt", "\r\n", " \r\n");
         touchLater(dir / "start.txt");
         (void)src;
       },
       "SRC/start.txt: start.txt: is not what its source builds to now; the file is newer: changed by hand, "
       "or "
       "built from other sources?\n",
       "", "a built file changed by hand"},
      {[](const fs::path& src, const fs::path&) {
         replaceIn(src / "pictures" / "changerb.recipe", "colour 160 #e83a3a", "colour 160 #083a3a");
         touchLater(src / "pictures" / "changerb.recipe");
       },
       "SRC/pictures/changerb.recipe: changerb.gif: is not what its source builds to now; the source is "
       "newer: "
       "build again (chidon-data build SRC DIR)\n"
       "SRC/pictures/changerb.recipe: chng.pal: is not what its source builds to now; the source is newer: "
       "build again (chidon-data build SRC DIR)\n",
       "", "a recipe that draws the picture in another colour"},
      {[](const fs::path& src, const fs::path&) { touchLater(src / "questions" / "bible.txt"); }, "",
       "SRC/questions/bible.txt: bible.trv: is older than its source, but what the source builds to\n",
       "a source saved again unchanged"},
  };
  for (const StaleCase& c : cases) {
    SCOPED_TRACE(c.rule);
    const fixtures::TempDir work("stale");
    const fs::path src = fixtures::copyOfSources(work.path());
    const fs::path dir = fs::path(work.path()) / "data";
    ASSERT_EQ(fixtures::joinedLines(data::buildDataDirectory(src, dir, {}).problems), "");
    c.change(src, dir);
    const data::CheckResult checked = data::checkDataDirectory(dir, {}, src);
    EXPECT_EQ(fixtures::joinedLines(checked.problems), withDirectories(c.problems, src, dir));
    EXPECT_EQ(fixtures::joinedLines(checked.notes), withDirectories(c.notes, src, dir));
  }
}

}  // namespace

}  // namespace chidon
