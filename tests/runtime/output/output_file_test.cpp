// The one way every output is written: whole, or not at all, beside its target and renamed onto it.
#include "runtime/output/output_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>

#include "fixtures/data_set.h"

namespace chidon {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as empty, so whether a file exists is checked with namesIn.
std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stream is a temporary that closes at the end of the statement, so the bytes are in the file
// when put returns. An existing file is cut to nothing first.
void put(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Names only, without going into subdirectories. Comparing the whole set shows a leftover
// temporary whatever it is called.
std::set<std::string> namesIn(const std::string& directory) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(directory))
    names.insert(entry.path().filename().string());
  return names;
}

// stat follows links, so this is the mode of the file a link names. The mask drops the file type
// and keeps the permission and set-id bits.
mode_t permissionsOf(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
  return status.st_mode & 07777;
}

// The mask can only be read by setting it, so it is 0 for a moment and then put back. A file made
// by another thread in between would get wider permissions.
mode_t currentUmask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

TEST(OutputFile, IsWrittenWholeAndRenamedOntoItsTarget) {
  struct Case {
    const char* rule;
    std::function<void(const fixtures::TempDir&)> before;  // what stands there first
    std::function<void(const fixtures::TempDir&)> check;   // after "new" was committed to out.txt
  };
  const Case cases[] = {
      {"a new file has a new file's permissions, and no temporary is left", [](const fixtures::TempDir&) {},
       [](const fixtures::TempDir& dir) {
         // With a umask of 022 this is 0644.
         EXPECT_EQ(permissionsOf(dir.file("out.txt")), 0666 & ~currentUmask());
         EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"out.txt"}));
       }},
      {"a file replaced keeps its permissions",
       [](const fixtures::TempDir& dir) {
         put(dir.file("out.txt"), "old");
         // Differs from the 0644 that a new file gets under the common umask of 022, so
         // permissions that were not carried over would show.
         fs::permissions(dir.file("out.txt"), fs::perms(0640));
       },
       [](const fixtures::TempDir& dir) { EXPECT_EQ(permissionsOf(dir.file("out.txt")), 0640u); }},
      {"a link is followed: the file it names is replaced and the link stays a link",
       [](const fixtures::TempDir& dir) {
         fs::create_directory(dir.file("real"));
         put(dir.file("real/file.txt"), "old");
         // The target is relative and is resolved from the link's own directory, not from the
         // working directory.
         fs::create_symlink("real/file.txt", dir.file("out.txt"));
       },
       [](const fixtures::TempDir& dir) {
         EXPECT_TRUE(fs::is_symlink(dir.file("out.txt")));
         EXPECT_EQ(readAll(dir.file("real/file.txt")), "new");
         // The temporary belongs beside the real file, so this is the directory where one could be
         // left.
         EXPECT_EQ(namesIn(dir.file("real")), (std::set<std::string>{"file.txt"}));
       }},
  };
  for (const Case& c : cases) {
    // A fresh directory for each case, so that the sets of names hold nothing from the case
    // before.
    const fixtures::TempDir dir("output");
    c.before(dir);
    runtime::Result<runtime::OutputFile> file = runtime::OutputFile::open(dir.file("out.txt"));
    ASSERT_TRUE(file) << c.rule << ": " << file.error();
    file->write("new");
    const runtime::Result<void> committed = file->commit();
    ASSERT_TRUE(committed) << c.rule << ": " << committed.error();
    EXPECT_EQ(readAll(dir.file("out.txt")), "new") << c.rule;
    c.check(dir);
  }
}

TEST(OutputFile, TheWholeBytesFormReplacesTheFileWithTheBytesAsTheyAre) {
  const fixtures::TempDir dir("output");
  const std::string path = dir.file("out.txt");
  // Longer than the second text, so bytes left over from it would be seen.
  ASSERT_TRUE(runtime::writeOutputFile(path, "a longer first text"));
  // The length is given because the text holds a NUL, at which a C string would end.
  const runtime::Result<void> written = runtime::writeOutputFile(path, std::string("b\0c", 3));
  ASSERT_TRUE(written) << written.error();
  EXPECT_EQ(readAll(path), std::string("b\0c", 3)) << "and nothing of what was there before";
}

TEST(OutputFile, LeavesTheTargetAsItWasUntilCommitted) {
  const fixtures::TempDir dir("output");
  put(dir.file("out.txt"), "old");
  {
    // The inner block ends the life of the file object without a commit, and that is what removes
    // the temporary.
    runtime::Result<runtime::OutputFile> file = runtime::OutputFile::open(dir.file("out.txt"));
    ASSERT_TRUE(file) << file.error();
    file->write(std::string(200000, 'x'));  // more than the buffer holds: some of it is in the temporary
    ASSERT_TRUE(file->flush());
    EXPECT_EQ(readAll(dir.file("out.txt")), "old") << "written, not committed";
    EXPECT_EQ(namesIn(dir.path()).size(), 2u) << "the temporary stands beside the target";
  }
  EXPECT_EQ(readAll(dir.file("out.txt")), "old") << "gone without a commit";
  EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"out.txt"})) << "and its temporary removed";
}

// Each case makes its obstacle, then asks both checkOutputPath and open, which must refuse with
// the same text. The names in the directory are compared before and after, so a refusal must leave
// no temporary and create no missing target.
TEST(OutputFile, WhatCannotTakeAnOutputIsRefusedWithItsReasonAndNothingIsMade) {
  struct Case {
    const char* rule;
    std::string name;  // in the test's directory
    std::function<void(const fixtures::TempDir&)> make;
    std::string reason;
  };
  const Case cases[] = {
      {"a directory", "dir", [](const fixtures::TempDir& dir) { fs::create_directory(dir.file("dir")); },
       "a directory"},
      {"a name that ends in a slash", "new/", [](const fixtures::TempDir&) {}, "a directory"},
      {"a FIFO, refused without waiting for a reader", "fifo",
       [](const fixtures::TempDir& dir) { ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0); },
       "a pipe (FIFO)"},
      {"a device behind a link", "null",
       [](const fixtures::TempDir& dir) { fs::create_symlink("/dev/null", dir.file("null")); }, "a device"},
      {"a socket", "socket",
       [](const fixtures::TempDir& dir) {
         const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         const std::string path = dir.file("socket");
         // sun_path is a short fixed array. Staying below its size leaves room for the closing
         // zero, which the zeroed address supplies.
         ASSERT_LT(path.size(), sizeof address.sun_path);
         std::copy(path.begin(), path.end(), address.sun_path);
         // bind makes the socket's entry in the directory, and the entry stays after the
         // descriptor is closed.
         ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
         ::close(s);
       },
       "a socket"},
      {"a file in a missing directory", "missing/out.txt", [](const fixtures::TempDir&) {},
       "no such directory"},
      {"a file below a file", "plain/out.txt",
       [](const fixtures::TempDir& dir) { put(dir.file("plain"), "x"); },
       "a part of the path is not a directory"},
      {"a loop of links", "loop",
       [](const fixtures::TempDir& dir) {
         // Each link names the other, so following either of them has no end.
         fs::create_symlink("loop2", dir.file("loop"));
         fs::create_symlink("loop", dir.file("loop2"));
       },
       "a loop of links"},
      {"a link to nothing", "dangling",
       [](const fixtures::TempDir& dir) { fs::create_symlink("nowhere", dir.file("dangling")); },
       "a link to a file that does not exist"},
  };
  for (const Case& c : cases) {
    const fixtures::TempDir dir("output");
    c.make(dir);
    // Taken after make, so the obstacle itself counts as part of the state to keep.
    const std::set<std::string> before = namesIn(dir.path());
    const std::string path = dir.file(c.name);
    // The message starts with the path as it was given, not with what a link leads to.
    const std::string expected = path + ": cannot be written (" + c.reason + ")";
    EXPECT_EQ(runtime::checkOutputPath(path).error(), expected) << c.rule;
    const runtime::Result<runtime::OutputFile> file = runtime::OutputFile::open(path);
    EXPECT_EQ(file.error(), expected) << c.rule;
    EXPECT_EQ(namesIn(dir.path()), before) << c.rule;
  }
}

// With TemporaryName::Part the temporary has a fixed name, the target's name with ".part" added,
// so another program can find and read it while it grows. A fixed name can also be there already,
// and then open must refuse.
TEST(OutputFile, APartTemporaryGrowsBesideItsTargetAndIsRenamedAtTheEnd) {
  const fixtures::TempDir dir("output");
  put(dir.file("rec.keys"), "the recording before");
  {
    runtime::Result<runtime::OutputFile> file =
        runtime::OutputFile::open(dir.file("rec.keys"), runtime::TemporaryName::Part);
    ASSERT_TRUE(file) << file.error();
    file->write("a b");
    ASSERT_TRUE(file->flush());
    EXPECT_EQ(readAll(dir.file("rec.keys.part")), "a b") << "flushed: there for whoever reads it";
    EXPECT_EQ(readAll(dir.file("rec.keys")), "the recording before");
    // The commit comes before the block ends, so the checks after it also show that destroying a
    // committed file removes nothing.
    ASSERT_TRUE(file->commit());
  }
  EXPECT_EQ(readAll(dir.file("rec.keys")), "a b");
  EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"rec.keys"}));

  // What an earlier run left is kept, not taken over.
  put(dir.file("rec.keys.part"), "left by a run that was killed");
  const runtime::Result<runtime::OutputFile> again =
      runtime::OutputFile::open(dir.file("rec.keys"), runtime::TemporaryName::Part);
  // The refusal names the .part file and not the target, since that is the file the user has to
  // deal with.
  EXPECT_EQ(again.error(), dir.file("rec.keys.part") +
                               ": exists already, perhaps left by a run that was cut off; move it away or "
                               "remove it");
  EXPECT_EQ(readAll(dir.file("rec.keys.part")), "left by a run that was killed");
}

TEST(OutputFile, AFullDiskFailsTheOutputAndLeavesTheFileBefore) {
  // The disk is full for a child whose file-size limit is 1000 bytes.
  const fixtures::TempDir dir("output");
  put(dir.file("out.wav"), "the sound before");
  // The limit holds for a whole process, so a child takes it and the test runner can go on
  // writing. A failed expectation in the child would not reach the runner, so the result comes
  // back as an exit code: 0 for the expected message, 1 for another outcome, 2 when the limit
  // could not be set.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const rlimit limit{1000, 1000};
    // _exit skips destructors and exit handlers, so the child's copy of the directory object is
    // not destroyed while the parent still needs the directory.
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(2);
    // 5000 bytes against a limit of 1000, so the write cannot be completed.
    runtime::Result<void> written = runtime::writeOutputFile(dir.file("out.wav"), std::string(5000, 'x'));
    const bool said = written.error() == dir.file("out.wav") +
                                             ": cannot be written (larger than the file system or the file "
                                             "size limit allows)";
    ::_exit(said ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Writing past the limit raises SIGXFSZ, which ends a process by default. A normal exit shows
  // that the writer got an error to report instead.
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the failure says why";
  EXPECT_EQ(readAll(dir.file("out.wav")), "the sound before");
  EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"out.wav"})) << "the temporary removed";
}

}  // namespace
}  // namespace chidon
