// The window's libraries stay out of every run that has no window: a headless game, the picture command
// and the tools load neither SDL nor the display and sound libraries that come with it. The real programs
// are run and the dynamic loader says what it loaded; a window run, which must load SDL, shows the check
// sees it.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures/data_set.h"

namespace chidon {

namespace {

namespace fs = std::filesystem;

// The libraries of the window: SDL itself and what it brings for the display and the sound.
const char* const kWindowLibraries[] = {"libSDL2",      "libX11",   "libxcb",    "libwayland", "libdecor",
                                        "libxkbcommon", "libpulse", "libasound", "libdbus",    "libGL"};

struct Loaded {
  int exitCode = -1;
  std::set<std::string> files;  // every shared object the dynamic loader loaded, by its file name
};

// Runs command (a shell command line) with the dynamic loader reporting to files in directory.
Loaded loadedBy(const std::string& command, const fixtures::TempDir& directory, const std::string& name) {
  const std::string prefix = directory.file(name + ".ld");
  const std::string line = "LD_DEBUG=files LD_DEBUG_OUTPUT=" + prefix + " " + command + " >/dev/null 2>&1";
  const int status = std::system(line.c_str());
  Loaded loaded;
  loaded.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // One report a process, named PREFIX.PID: "file=libSDL2-2.0.so.0 [0];  needed by ..." and
  // "file=... [0];  dynamically loaded by ...".
  for (const fs::directory_entry& entry : fs::directory_iterator(directory.path())) {
    if (entry.path().filename().string().rfind(name + ".ld.", 0) != 0) continue;
    std::ifstream in(entry.path());
    for (std::string text; std::getline(in, text);) {
      const std::size_t at = text.find("file=");
      if (at == std::string::npos) continue;
      const std::size_t end = text.find_first_of(" [", at);
      loaded.files.insert(fs::path(text.substr(at + 5, end - at - 5)).filename().string());
    }
  }
  return loaded;
}

std::string windowLibrariesIn(const std::set<std::string>& files) {
  std::string found;
  for (const std::string& file : files) {
    for (const char* library : kWindowLibraries) {
      if (file.rfind(library, 0) == 0) found += file + " ";
    }
  }
  return found;
}

TEST(WindowLibraries, NoRunWithoutAWindowLoadsThem) {
  fixtures::TempDir directory("libraries");
  const std::string data = fixtures::writeDataSet(directory.file("data"));
  std::ofstream(directory.file("empty.keys")).flush();
  const std::string chidon = CHIDON_EXECUTABLE;
  struct Case {
    const char* rule;
    std::string command;
    int exitCode;
  };
  const Case cases[] = {
      {"a headless game to its first key wait: the key script ends there",
       chidon + " --headless --keys " + directory.file("empty.keys") + " --data " + data, 3},
      {"the picture command", chidon + " picture " + data + "/vemko.gif " + directory.file("out.png"), 0},
      {"the data tool, showing a question file",
       std::string(CHIDON_DATA_TOOL) + " show " + data + "/bible.trv", 0},
      {"the picture generator (its usage)", CHIDON_PICTURE_TOOL, 2},
      {"the font converter (its usage)", CHIDON_FONT_TOOL, 2},
      {"the texts' generator (its usage)", CHIDON_TEXT_TOOL, 2},
  };
  int number = 0;
  for (const Case& c : cases) {
    const Loaded loaded = loadedBy(c.command, directory, "run" + std::to_string(++number));
    EXPECT_EQ(loaded.exitCode, c.exitCode) << c.rule;
    EXPECT_FALSE(loaded.files.empty()) << c.rule << ": the loader said nothing";
    EXPECT_EQ(windowLibrariesIn(loaded.files), "") << c.rule;
  }
}

TEST(WindowLibraries, AWindowRunLoadsSdl) {
  fixtures::TempDir directory("libraries");
  const std::string data = fixtures::writeDataSet(directory.file("data"));
  // Without a display it ends at once, with SDL loaded all the same.
  const Loaded loaded = loadedBy("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
                                     std::string(CHIDON_EXECUTABLE) + " --data " + data,
                                 directory, "window");
  EXPECT_EQ(loaded.exitCode, 1);
  EXPECT_NE(windowLibrariesIn(loaded.files).find("libSDL2"), std::string::npos) << "the check sees SDL";
}

}  // namespace

}  // namespace chidon
