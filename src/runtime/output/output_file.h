#pragma once
// Every file the programs write is written through OutputFile, so that no file of the user's is ever
// half replaced: the bytes go to a temporary file beside the target (the same directory, so that the
// rename is atomic), made anew (O_EXCL) with the target's permissions or those of a new file, and only
// once it is whole is it renamed onto the target. Until then the target is untouched; a failure, or an
// owner that goes without committing, removes the temporary. The target itself is never opened, so
// nothing that stands at its path (a pipe, a device) can make a write wait.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/result.h"

namespace chidon::runtime {

// How an output's temporary is named: hidden and unique (".NAME.XXXXXX"), or NAME.part, which a
// recording grows in as the game goes, so that a run killed on the way leaves it beside the target.
enum class TemporaryName { Hidden, Part };

// Why what stands at path cannot take an output: "PATH: cannot be written (a directory)", (a pipe), (a
// device), (a socket), (no such directory), (a loop of links), (permission denied)..., or, for a Part
// temporary, that PATH.part exists already. Nothing when it can be tried. Looked at, never opened: what
// the run's checks ask before anything is opened.
Result<void> checkOutputPath(const std::string& path, TemporaryName temporary = TemporaryName::Hidden);

class OutputFile {
 public:
  // Checks path (checkOutputPath) and makes the temporary. A link at path is followed: the file it names
  // is the one replaced. A Part temporary that exists already is refused: it may be all that is left of
  // an earlier run.
  static Result<OutputFile> open(const std::string& path, TemporaryName temporary = TemporaryName::Hidden);

  OutputFile(OutputFile&& other) noexcept;
  OutputFile& operator=(OutputFile&& other) noexcept;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  // Not committed: the temporary is removed and the target stays as it was.
  ~OutputFile();

  // Buffered; the first failure is kept and said by flush() or commit().
  void write(std::string_view bytes);
  void write(const void* data, std::size_t size);
  // What was written so far is in the temporary (a recording after every key).
  Result<void> flush();
  // Replaces bytes already written, from offset on (a header whose sizes are known only at the end).
  void writeAt(std::uint64_t offset, std::string_view bytes);
  // The temporary, whole, becomes the target: flushed, synced to the disk when it replaces a file (so
  // that a crash leaves the old file or the new one, never an empty one), renamed. On failure the
  // temporary is removed. Once only.
  Result<void> commit();

  bool good() const { return descriptor_ >= 0 && error_ == 0; }
  // The target as it was given, for messages.
  const std::string& path() const { return path_; }

 private:
  OutputFile() = default;
  void discard();
  Failure failure(int error) const;

  std::string path_;       // as given
  std::string target_;     // where the rename goes: path_, its links followed
  std::string temporary_;  // beside target_
  int descriptor_ = -1;
  std::vector<char> buffer_;
  int error_ = 0;          // the errno of the first failed write
  bool replaces_ = false;  // a file stands at the target
};

// bytes as the whole of the file at path, through OutputFile.
Result<void> writeOutputFile(const std::string& path, std::string_view bytes);

}  // namespace chidon::runtime
