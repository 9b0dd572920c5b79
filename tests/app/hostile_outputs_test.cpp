// Every output of the program aimed at every place that must not take it: a file the run reads, another
// output, a pipe, a device, a directory, a full disk, a missing or a locked directory. Each row is a run of
// the program as a process of its own: it ends with the one line that says why and its exit code, and
// every file that was there before is there after, byte for byte, with nothing beside it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "fixtures/child_process.h"
#include "fixtures/data_set.h"
#include "runtime/output/quote.h"

namespace chidon {
namespace {

namespace fs = std::filesystem;

// The start of a PNG, so that a script's shot may replace the file as far as its kind goes.
const std::string kFileBefore = std::string("\x89PNG\r\n\x1a\n", 8) + "the file before";
constexpr const char* kKeys = "n abc<enter> xyz<enter> 1<enter> 1 1 <esc> x";
constexpr unsigned long kFullAfterBytes = 300;  // smaller than any output of the run

// What stands in the run's directories: each file's bytes, or what it is when it is no file.
std::map<std::string, std::string> contentsOf(const std::vector<std::string>& directories) {
  std::map<std::string, std::string> contents;
  for (const std::string& directory : directories) {
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(directory)) {
      const fs::file_status status = entry.symlink_status();
      std::string& content = contents[entry.path().string()];
      if (fs::is_symlink(status)) {
        content = "link to " + fs::read_symlink(entry.path()).string();
      } else if (fs::is_regular_file(status)) {
        std::ifstream in(entry.path(), std::ios::binary);
        content = std::string(std::istreambuf_iterator<char>(in), {});
      } else {
        content = fs::is_directory(status) ? "a directory" : "another kind of file";
      }
    }
  }
  return contents;
}

// The run's places: the data, the key script, and the directory its outputs go to (its --shot-dir); and
// the question set or spreadsheet it plays, when a row gives it one.
struct Places {
  fixtures::TempDir data{"hostile-data"};
  fixtures::TempDir out{"hostile-out"};
  std::string keys = out.file("keys.png");  // named so that a shot onto it passes the name's rule
  std::string picture = data.file("vemko.gif");
  std::string set;
};

// A set of one question and a sheet of the same, each played without a word on standard error.
constexpr const char* kSet = "[topic] חיות\n? מי נובח?\n* כלב\n- חתול\n- פרה\n- סוס\n";
constexpr const char* kSheet = "חיות,מי נובח?,כלב,חתול,פרה,סוס\n";

// An output: how the command line asks for it at a path.
struct Output {
  const char* name;
  std::function<std::vector<std::string>(const Places&, const std::string& path)> command;
  // What stands for "another output" of this one: a second output asked for at the same path.
  std::vector<std::string> secondOutput;
};

std::vector<std::string> headless(const Places& places, const std::vector<std::string>& more) {
  std::vector<std::string> args{fixtures::chidonExecutable(),
                                "--headless",
                                "--data",
                                places.data.path(),
                                "--keys",
                                places.keys,
                                "--seed",
                                "1",
                                "--shot-dir",
                                places.out.path()};
  if (!places.set.empty()) args.push_back(places.set);
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

std::function<std::vector<std::string>(const Places&, const std::string&)> option(const std::string& name) {
  return [name](const Places& places, const std::string& path) { return headless(places, {name, path}); };
}

const std::vector<Output>& outputs() {
  static const std::vector<Output> kOutputs{
      {"--state", option("--state"), {"--tones"}},
      {"--shot", option("--shot"), {"--tones"}},
      {"--tones", option("--tones"), {"--state"}},
      {"--wav", option("--wav"), {"--video"}},
      {"--video", option("--video"), {"--wav"}},
      {"--record", option("--record"), {"--state"}},
      {"the shot",
       [](const Places& places, const std::string& path) {
         std::ofstream(places.keys) << "n <shot:" << path << "> abc<enter>";
         return headless(places, {});
       },
       {"--shot"}},
      {"picture",
       [](const Places& places, const std::string& path) {
         return std::vector<std::string>{fixtures::chidonExecutable(), "picture", places.picture, path};
       },
       {}},
  };
  return kOutputs;
}

// Where an output is aimed, and what the run says: its exit code and its one line (after "chidon: ").
struct Outcome {
  int exitCode = 1;
  std::string line;
};
struct Target {
  const char* rule;
  // Makes the place and gives its path, or "" when the output has no such place (a picture has no
  // second output).
  std::function<std::string(Places&, const Output&)> make;
  std::function<Outcome(const Places&, const Output&, const std::string& path)> expected;
  bool fullDisk = false;
  bool obeyPermissions = false;
};

std::string cannotBeWritten(const std::string& path, const std::string& reason) {
  return path + ": cannot be written (" + reason + ")";
}

// A script's shot is checked by its own rules first: a .png file under the current directory or
// --shot-dir that replaces only a PNG.
Outcome shotRefused(const Places& places, const std::string& path, const std::string& problem) {
  return {2, places.keys + ":1: bad token " + runtime::quoted("<shot:" + path + ">") + " (" + problem + ")"};
}

// The set a run plays, in the data's directory beside the game's files; a picture plays none.
std::string playedSet(Places& places, const Output& output, const std::string& name, const char* text) {
  if (std::string(output.name) == "picture") return {};
  places.set = places.data.file(name);
  std::ofstream(places.set, std::ios::binary) << text;
  return places.set;
}

Outcome setRefused(const Places& places, const Output& output, const std::string& path) {
  if (std::string(output.name) == "the shot")
    return shotRefused(places, path, "a shot is saved as a .png file");
  return Outcome{2, std::string(output.name) + " " + path + ": the same file as the question set " + path +
                        ", which the run reads; an output never replaces an input"};
}

const std::vector<Target>& targets() {
  static const std::vector<Target> kTargets{
      {"onto the key script it plays (the picture it draws, for picture)",
       [](Places& places, const Output& output) {
         return std::string(output.name) == "picture" ? places.picture : places.keys;
       },
       [](const Places& places, const Output& output, const std::string& path) {
         if (std::string(output.name) == "the shot")
           return shotRefused(places, path, "it would replace a file that is not a PNG");
         const std::string input =
             std::string(output.name) == "picture" ? "the picture " + path : "--keys " + path;
         return Outcome{2, std::string(output.name) + " " + path + ": the same file as " + input +
                               ", which the run reads; an output never replaces an input"};
       }},
      {"onto a data file the game reads",
       [](Places& places, const Output& output) {
         return std::string(output.name) == "picture" ? std::string() : places.data.file("start.txt");
       },
       [](const Places& places, const Output& output, const std::string& path) {
         if (std::string(output.name) == "the shot")
           return shotRefused(places, path, "a shot is saved as a .png file");
         return Outcome{2, std::string(output.name) + " " + path + ": the same file as the data file " +
                               path + ", which the run reads; an output never replaces an input"};
       }},
      {"onto the question set it plays",
       [](Places& places, const Output& output) { return playedSet(places, output, "quiz.chidon", kSet); },
       setRefused},
      {"onto the spreadsheet it plays",
       [](Places& places, const Output& output) { return playedSet(places, output, "quiz.csv", kSheet); },
       setRefused},
      {"onto another output of the run, through a link",
       [](Places& places, const Output& output) {
         if (output.secondOutput.empty()) return std::string();
         std::ofstream(places.out.file("both.png"), std::ios::binary) << kFileBefore;
         fs::create_symlink("both.png", places.out.file("link.png"));
         return places.out.file("both.png");
       },
       [](const Places& places, const Output& output, const std::string& path) {
         // The line names the one of the two that the option table lists later.
         const std::vector<std::string> order{"--state", "--shot",   "--tones", "--wav",
                                              "--video", "--record", "the shot"};
         const auto rank = [&order](const std::string& name) {
           return std::find(order.begin(), order.end(), name);
         };
         std::string first = std::string(output.name) + " " + path;
         std::string second = output.secondOutput.front() + " " + places.out.file("link.png");
         if (rank(output.name) < rank(output.secondOutput.front())) std::swap(first, second);
         return Outcome{2, first + ": the same file as " + second + "; each output needs a file of its own"};
       }},
      {"onto a FIFO, which nobody reads",
       [](Places& places, const Output&) {
         std::string path = places.out.file("fifo.png");
         if (::mkfifo(path.c_str(), 0600) != 0) throw std::runtime_error("no FIFO");
         return path;
       },
       [](const Places&, const Output&, const std::string& path) {
         return Outcome{1, cannotBeWritten(path, "a pipe (FIFO)")};
       }},
      {"onto a device",
       [](Places& places, const Output&) {
         fs::create_symlink("/dev/null", places.out.file("null.png"));
         return places.out.file("null.png");
       },
       [](const Places& places, const Output& output, const std::string& path) {
         if (std::string(output.name) == "the shot") {
           return shotRefused(places, path,
                              "a shot is saved under the current directory or the --shot-dir directory");
         }
         return Outcome{1, cannotBeWritten(path, "a device")};
       }},
      {"onto a directory",
       [](Places& places, const Output&) {
         fs::create_directory(places.out.file("dir.png"));
         return places.out.file("dir.png");
       },
       [](const Places&, const Output&, const std::string& path) {
         return Outcome{1, cannotBeWritten(path, "a directory")};
       }},
      {"onto a full disk",
       [](Places& places, const Output&) {
         std::ofstream(places.out.file("full.png"), std::ios::binary) << kFileBefore;
         return places.out.file("full.png");
       },
       [](const Places&, const Output&, const std::string& path) {
         return Outcome{1,
                        cannotBeWritten(path, "larger than the file system or the file size limit allows")};
       },
       true},
      {"into a missing directory",
       [](Places& places, const Output&) { return places.out.file("missing/x.png"); },
       [](const Places&, const Output&, const std::string& path) {
         return Outcome{1, cannotBeWritten(path, "no such directory")};
       }},
      {"into a directory nobody may write in",
       [](Places& places, const Output&) {
         fs::create_directory(places.out.file("locked"));
         std::ofstream(places.out.file("locked/x.png"), std::ios::binary) << kFileBefore;
         fs::permissions(places.out.file("locked"), fs::perms(0555));
         return places.out.file("locked/x.png");
       },
       [](const Places&, const Output&, const std::string& path) {
         return Outcome{1, cannotBeWritten(path, "permission denied")};
       },
       false, true},
  };
  return kTargets;
}

TEST(HostileOutputs, EachIsRefusedWithItsReasonAndLeavesEveryFileAsItWas) {
  for (const Output& output : outputs()) {
    for (const Target& target : targets()) {
      const std::string rule = std::string(output.name) + " " + target.rule;
      SCOPED_TRACE(rule);
      Places places;
      fixtures::writeDataSet(places.data.path());
      std::ofstream(places.keys) << kKeys;
      const std::string path = target.make(places, output);
      if (path.empty()) continue;  // no such place for this output
      std::vector<std::string> args = output.command(places, path);
      // The second output of "another output" is asked for at the link to the same file.
      if (std::string_view(target.rule) == "onto another output of the run, through a link")
        args.insert(args.end(), {output.secondOutput.front(), places.out.file("link.png")});
      const std::map<std::string, std::string> before = contentsOf({places.data.path(), places.out.path()});

      fixtures::ChildOptions options;
      options.watchdogSeconds = 60;
      options.obeyFilePermissions = target.obeyPermissions;
      if (target.fullDisk) options.fileSizeLimitBytes = kFullAfterBytes;
      const fixtures::ChildRun run = fixtures::runChild(args, options);
      fs::permissions(places.out.path(), fs::perms::owner_all);  // for the clean-up
      if (fs::exists(places.out.file("locked")))
        fs::permissions(places.out.file("locked"), fs::perms::owner_all);

      ASSERT_FALSE(run.timedOut) << "waits";
      ASSERT_TRUE(run.exited) << "ended by signal " << run.signal << ": " << run.errors;
      const Outcome expected = target.expected(places, output, path);
      EXPECT_EQ(run.exitCode, expected.exitCode) << run.errors;
      EXPECT_EQ(run.errors, "chidon: " + expected.line + "\n");
      EXPECT_EQ(contentsOf({places.data.path(), places.out.path()}), before)
          << "every file as it was, and nothing beside them";
    }
  }
}

// One output that cannot be written refuses the run before any is opened: the others of before, a long
// WAV and GIF among them, stay as they were (once a --record in a missing directory cut them to their
// headers).
TEST(HostileOutputs, OneOutputThatCannotBeWrittenLeavesEveryOtherAsItWas) {
  Places places;
  fixtures::writeDataSet(places.data.path());
  std::ofstream(places.keys) << kKeys;
  std::vector<std::string> more;
  for (const char* option : {"--state", "--shot", "--tones", "--wav", "--video"}) {
    const std::string path = places.out.file(std::string(option + 2) + ".png");
    std::ofstream(path, std::ios::binary) << kFileBefore << option;
    more.insert(more.end(), {option, path});
  }
  more.insert(more.end(), {"--record", places.out.file("missing/rec.keys")});
  const std::map<std::string, std::string> before = contentsOf({places.data.path(), places.out.path()});
  const fixtures::ChildRun run = fixtures::runChild(headless(places, more));
  EXPECT_EQ(run.exitCode, 1) << run.errors;
  EXPECT_EQ(run.errors,
            "chidon: " + cannotBeWritten(places.out.file("missing/rec.keys"), "no such directory") + "\n");
  EXPECT_EQ(contentsOf({places.data.path(), places.out.path()}), before);
}

}  // namespace
}  // namespace chidon
