/*
 * Writes an output to a temporary beside its target and renames it into place at the end, so a
 * failed run leaves the old file as it was. open resolves and checks the path and creates the
 * temporary; write gathers bytes in a buffer; commit flushes, closes and renames. A write error is
 * remembered in error_ and comes out at flush or commit, so callers need not check each write. An
 * output dropped before a successful commit removes its temporary.
 */
#include "runtime/output/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <utility>

#include "runtime/output/error_reason.h"
#include "runtime/output/quote.h"

namespace chidon::runtime {
namespace {

constexpr std::size_t kBufferBytes = std::size_t{1} << 16;

Failure unwritable(const std::string& path, const std::string& reason) {
  return fail(escaped(path) + ": cannot be written (" + reason + ")");
}

// What stands at a path that is not a regular file, in words.
std::string kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a pipe (FIFO)";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

// "out.gif" gives ".", "/out.gif" gives "/" and "a/b/out.gif" gives "a/b".
std::string directoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string fileNameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Where an output goes, its links followed.
struct Target {
  std::string path;
  bool exists = false;
  mode_t mode = 0;
};

// Accepts an existing writable regular file, or a free name in a directory where files can be
// made. Failures name the path as the caller gave it, not the one its links lead to.
Result<Target> resolve(const std::string& path) {
  if (path.empty()) return fail("\"\": cannot be written (no file name)");
  if (path.back() == '/') return unwritable(path, "a directory");
  Target target{path, false, 0};
  struct stat status {};
  if (::lstat(path.c_str(), &status) == 0) {
    if (S_ISLNK(status.st_mode)) {
      // Given a null buffer, realpath allocates the result with malloc, so it must go back through
      // free.
      const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr),
                                                                 &std::free);
      if (!resolved) {
        return unwritable(path, errno == ENOENT ? "a link to a file that does not exist" : reasonOf(errno));
      }
      // From here on the real file is the target: the temporary is made beside it and the rename
      // replaces it, while the link stays a link.
      target.path = resolved.get();
      if (::stat(target.path.c_str(), &status) != 0) return unwritable(path, reasonOf(errno));
    }
    // For a link, status now describes the file it leads to, so one check serves both cases.
    if (!S_ISREG(status.st_mode)) return unwritable(path, kindOf(status.st_mode));
    // A file its owner made read-only stays as it is, as a write into it would.
    if (::access(target.path.c_str(), W_OK) != 0) return unwritable(path, reasonOf(errno));
    target.exists = true;
    // Keeps the permission bits and drops the file type; open puts them on the temporary.
    target.mode = status.st_mode & 07777;
  } else if (errno != ENOENT) {
    // Only a missing name means a new file. Any other error, such as a loop of links, is a
    // failure.
    return unwritable(path, reasonOf(errno));
  }
  const std::string directory = directoryOf(target.path);
  struct stat place {};
  if (::stat(directory.c_str(), &place) != 0) {
    return unwritable(path, errno == ENOENT ? "no such directory" : reasonOf(errno));
  }
  if (!S_ISDIR(place.st_mode)) return unwritable(path, reasonOf(ENOTDIR));
  // The temporary is made there, and renamed there.
  if (::access(directory.c_str(), W_OK | X_OK) != 0) return unwritable(path, reasonOf(errno));
  return target;
}

// A file-size limit (RLIMIT_FSIZE) would end the process with SIGXFSZ in the middle of a write: ignored,
// the write fails with EFBIG instead, and the output is said and its temporary removed like any other
// failure. A handler someone else installed is left alone.
void failWritesBeyondTheSizeLimit() {
#ifdef SIGXFSZ
  // The static's initializer runs once in the process, however many outputs are opened.
  static const bool done = [] {
    struct sigaction current {};
    if (::sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
      std::signal(SIGXFSZ, SIG_IGN);
    }
    return true;
  }();
  (void)done;
#endif
}

// A name no other temporary has: the process, a count and the clock.
std::string uniqueSuffix() {
  static std::atomic<unsigned> count{0};
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  unsigned long long value = (static_cast<unsigned long long>(::getpid()) << 32) ^
                             static_cast<unsigned long long>(now.tv_nsec) ^
                             (static_cast<unsigned long long>(count.fetch_add(1)) << 20);
  // Eight base-36 digits, lowest first: a value of 37 would give "bbaaaaaa". A clash does no harm,
  // since the caller creates the file exclusively and tries another suffix.
  static constexpr char kDigits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string suffix;
  for (int i = 0; i < 8; ++i) {
    suffix += kDigits[value % 36];
    value /= 36;
  }
  return suffix;
}

// O_EXCL makes this fail with EEXIST when anything has the name, even a dangling link, so no
// existing file is ever opened for writing. Returns a negative descriptor on failure, with errno
// left for the caller.
int createExclusively(const std::string& path) {
  // A new file's permissions are 0666 less the umask, as any program's new file.
  constexpr mode_t kNewFileMode = 0666;
  int descriptor = -1;
  do {
    descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kNewFileMode);
  } while (descriptor < 0 && errno == EINTR);
  return descriptor;
}

Failure partExists(const std::string& part) {
  return fail(escaped(part) +
              ": exists already, perhaps left by a run that was cut off; move it away or remove it");
}

}  // namespace

// Only looks and creates nothing, so a bad path can be reported early. open repeats these checks,
// as things may change in between.
Result<void> checkOutputPath(const std::string& path, TemporaryName temporary) {
  const Result<Target> target = resolve(path);
  if (!target) return fail(target.error());
  struct stat status {};
  if (temporary == TemporaryName::Part && ::lstat((target->path + ".part").c_str(), &status) == 0)
    return partExists(target->path + ".part");
  return {};
}

Result<OutputFile> OutputFile::open(const std::string& path, TemporaryName temporary) {
  failWritesBeyondTheSizeLimit();
  const Result<Target> target = resolve(path);
  if (!target) return fail(target.error());
  OutputFile file;
  file.path_ = path;
  file.target_ = target->path;
  file.replaces_ = target->exists;
  if (temporary == TemporaryName::Part) {
    file.temporary_ = target->path + ".part";
    file.descriptor_ = createExclusively(file.temporary_);
    if (file.descriptor_ < 0) {
      const int error = errno;
      // The name must be forgotten before file goes: its destructor would otherwise delete a
      // ".part" that belongs to another run.
      file.temporary_.clear();
      if (error == EEXIST) return partExists(target->path + ".part");
      return unwritable(path, reasonOf(error));
    }
  } else {
    const std::string stem = directoryOf(target->path) + "/." + fileNameOf(target->path) + ".";
    constexpr int kTries = 100;
    for (int i = 0; i < kTries && file.descriptor_ < 0; ++i) {
      file.temporary_ = stem + uniqueSuffix();
      file.descriptor_ = createExclusively(file.temporary_);
      // Only a taken name is worth another try; a full disk or a missing permission would fail the
      // same way again.
      if (file.descriptor_ < 0 && errno != EEXIST) break;
    }
    if (file.descriptor_ < 0) {
      const int error = errno;
      file.temporary_.clear();
      return unwritable(path, reasonOf(error));
    }
  }
  // The file that replaces another keeps its permissions.
  if (target->exists && ::fchmod(file.descriptor_, target->mode) != 0) return file.failure(errno);
  // write never holds more than this in the buffer, so it need not grow later.
  file.buffer_.reserve(kBufferBytes);
  return file;
}

// The source must end up with no descriptor and no temporary name, or its destructor would close
// and delete what now belongs to this object.
OutputFile::OutputFile(OutputFile&& other) noexcept
    : path_(std::move(other.path_)),
      target_(std::move(other.target_)),
      temporary_(std::exchange(other.temporary_, {})),
      descriptor_(std::exchange(other.descriptor_, -1)),
      buffer_(std::move(other.buffer_)),
      error_(other.error_),
      replaces_(other.replaces_) {}

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
  if (this != &other) {
    // An unfinished output held here is given up first, its temporary included.
    discard();
    path_ = std::move(other.path_);
    target_ = std::move(other.target_);
    temporary_ = std::exchange(other.temporary_, {});
    descriptor_ = std::exchange(other.descriptor_, -1);
    buffer_ = std::move(other.buffer_);
    error_ = other.error_;
    replaces_ = other.replaces_;
  }
  return *this;
}

OutputFile::~OutputFile() {
  discard();
}

// May be called repeatedly: both fields are reset, so a second call finds nothing to close or
// delete.
void OutputFile::discard() {
  if (descriptor_ >= 0) ::close(descriptor_);
  descriptor_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

Failure OutputFile::failure(int error) const {
  return unwritable(path_, reasonOf(error));
}

void OutputFile::write(std::string_view bytes) {
  write(bytes.data(), bytes.size());
}

void OutputFile::write(const void* data, std::size_t size) {
  if (!good()) return;
  const auto* bytes = static_cast<const char*>(data);
  // Flushing first keeps the bytes in order. With 60000 bytes waiting and 10000 more coming, 70000
  // exceeds 65536, so the 60000 go out and the 10000 are buffered.
  if (buffer_.size() + size > kBufferBytes) {
    if (!flush()) return;
  }
  if (size >= kBufferBytes) {
    // Large enough to go straight to the file.
    while (size > 0) {
      const ssize_t written = ::write(descriptor_, bytes, size);
      if (written < 0) {
        if (errno == EINTR) continue;
        error_ = errno;
        return;
      }
      // The system may take only part of the bytes; the loop goes on with the rest.
      bytes += written;
      size -= static_cast<std::size_t>(written);
    }
    return;
  }
  buffer_.insert(buffer_.end(), bytes, bytes + size);
}

Result<void> OutputFile::flush() {
  if (descriptor_ < 0) return failure(EBADF);
  std::size_t done = 0;
  while (error_ == 0 && done < buffer_.size()) {
    const ssize_t written = ::write(descriptor_, buffer_.data() + done, buffer_.size() - done);
    if (written < 0) {
      // An interrupted write leaves error_ at 0 and is repeated; any other error ends the loop
      // through its condition.
      if (errno != EINTR) error_ = errno;
      continue;
    }
    done += static_cast<std::size_t>(written);
  }
  buffer_.clear();
  if (error_ != 0) return failure(error_);
  return {};
}

// Waiting bytes go out first, so that they cannot later overwrite this patch. pwrite leaves the
// file position alone, and the next write continues where the last one ended.
void OutputFile::writeAt(std::uint64_t offset, std::string_view bytes) {
  if (!flush()) return;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written =
        ::pwrite(descriptor_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
    if (written < 0) {
      if (errno == EINTR) continue;
      error_ = errno;
      return;
    }
    done += static_cast<std::size_t>(written);
  }
}

Result<void> OutputFile::commit() {
  Result<void> flushed = flush();
  // When a file is replaced, the new bytes must reach the disk before the rename gives up the old
  // ones.
  if (flushed && replaces_ && ::fsync(descriptor_) != 0) flushed = failure(errno);
  if (!flushed) {
    discard();
    return flushed;
  }
  // Taken out of the object before the close, so that discard cannot close the same number again.
  const int descriptor = std::exchange(descriptor_, -1);
  // Some file systems (NFS) say only at the close that the bytes did not fit.
  if (::close(descriptor) != 0 && errno != EINTR) {
    // Saved first, because the unlink in discard may change errno.
    const int error = errno;
    discard();
    return failure(error);
  }
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
    const int error = errno;
    discard();
    return failure(error);
  }
  // The temporary now is the target; with its name cleared, the destructor has nothing to delete.
  temporary_.clear();
  return {};
}

Result<void> writeOutputFile(const std::string& path, std::string_view bytes) {
  Result<OutputFile> file = OutputFile::open(path);
  if (!file) return fail(file.error());
  // No check is needed here: a failed write is remembered, and commit returns it.
  file->write(bytes);
  return file->commit();
}

}  // namespace chidon::runtime
