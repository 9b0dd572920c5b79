/*
 * Reads whole files into memory under a size cap and decides where a data file's bytes come from.
 * readBoundedFile does the opening, the checks and the reading, and the other readers build on it.
 * They differ in how a failure comes out: returned with or without the path, or reported so that
 * the program ends. openDataFile asks the machine's file layer first and goes to the data
 * directory only for a name the layer lacks.
 */
#include "runtime/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "runtime/machine.h"
#include "runtime/output/error_reason.h"
#include "runtime/output/quote.h"
#include "runtime/program.h"

namespace chidon::runtime {
namespace {

// Closes the descriptor it holds when it goes.
class OpenFile {
 public:
  explicit OpenFile(const std::string& path)
      // Not blocking: opening a pipe with no writer would otherwise wait for one.
      : descriptor_(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {}
  ~OpenFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  // A copy would close the same descriptor a second time.
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

  int descriptor() const { return descriptor_; }

 private:
  int descriptor_ = -1;
};

std::string sizeLimitProblem() {
  // Shifting by 20 turns bytes into MiB: 16777216 >> 20 is 16.
  return "is larger than " + std::to_string(kLargestFileBytes >> 20) + " MiB, too large for a data file";
}

}  // namespace

Result<std::vector<std::uint8_t>> readBoundedFile(const std::string& path) {
  const OpenFile file(path);
  if (file.descriptor() < 0) return fail("cannot be opened (" + reasonOf(errno) + ")");
  // What was opened is asked, not the name, so nothing can be swapped in between.
  struct stat status {};
  if (::fstat(file.descriptor(), &status) != 0) return fail("cannot be opened (" + reasonOf(errno) + ")");
  if (S_ISDIR(status.st_mode)) return fail("is a directory, not a file");
  if (!S_ISREG(status.st_mode)) return fail("is not a regular file (a device, a pipe or a socket)");
  if (static_cast<std::uint64_t>(status.st_size) > kLargestFileBytes) return fail(sizeLimitProblem());

  // The size is a hint only: a file that grows while it is read is still cut off at the limit.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(status.st_size) + 1);
  // The buffer is one byte longer than the reported size. A file of 100 bytes fills 100 of 101,
  // and the next read returns 0 and ends the loop without growing anything.
  std::size_t filled = 0;
  for (;;) {
    if (filled == bytes.size()) {
      // Growth stops at the limit plus one byte, so a full buffer of that size proves the file is
      // too large, while a file of exactly 16 MiB still passes.
      if (bytes.size() > kLargestFileBytes) return fail(sizeLimitProblem());
      bytes.resize(std::min<std::size_t>(bytes.size() * 2, kLargestFileBytes + 1));
    }
    const ssize_t got = ::read(file.descriptor(), bytes.data() + filled, bytes.size() - filled);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      return fail("cannot be read to its end (" + reasonOf(errno) + ")");
    }
    filled += static_cast<std::size_t>(got);
  }
  bytes.resize(filled);
  return bytes;
}

std::string dataPath(std::string_view name) {
  const std::string& dir = machine().dataDirectory;
  // An absolute name is used as it stands, and so is a bare one when no directory is set.
  // Otherwise "/data" and "/data/" both turn "a.gif" into "/data/a.gif".
  if (dir.empty() || name.empty() || name.front() == '/') return std::string(name);
  std::string path = dir;
  if (path.back() != '/') path += '/';
  path += name;
  return path;
}

Result<std::vector<std::uint8_t>> readWholeFile(const std::string& path) {
  Result<std::vector<std::uint8_t>> bytes = readBoundedFile(path);
  if (!bytes) return fail(escaped(path) + ": " + bytes.error());
  return bytes;
}

Result<std::string> readWholeText(const std::string& path) {
  const Result<std::vector<std::uint8_t>> bytes = readWholeFile(path);
  if (!bytes) return fail(bytes.error());
  return std::string(bytes->begin(), bytes->end());
}

std::vector<std::uint8_t> readDataFile(const std::string& path) {
  Result<std::vector<std::uint8_t>> bytes = readBoundedFile(path);
  if (!bytes) {
    const std::string& place = machine().dataPlace;
    struct stat status {};
    // lstat looks at the name itself, so a link whose target is gone is not said to be lacking.
    if (!place.empty() && ::lstat(path.c_str(), &status) != 0 && errno == ENOENT)
      errorReport(place + " lacks " + escaped(path));
    if (!place.empty()) errorReport(place + ": " + escaped(path) + ": " + bytes.error());
    errorReport(path, bytes.error());
  }
  // Reached only with the bytes in hand, because errorReport ends the program.
  return std::move(*bytes);
}

bool layerHolds(std::string_view name) {
  const FileLayer& layer = machine().dataLayer;
  return layer.find(name) != layer.end();
}

DataFile openDataFile(std::string_view name) {
  const FileLayer& layer = machine().dataLayer;
  if (const auto found = layer.find(name); found != layer.end()) return {std::string(name), found->second};
  DataFile file{dataPath(name), {}};
  const std::vector<std::uint8_t> bytes = readDataFile(file.name);
  file.bytes.assign(bytes.begin(), bytes.end());
  return file;
}

}  // namespace chidon::runtime
