#pragma once
// What the fuzz targets share: a scratch directory of the process for the files they write, the checks
// that stop the run on a broken invariant (with the reason on standard error, then a trap libFuzzer
// reports with the input), and the invariants every message of the program keeps.

#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>

#include "runtime/machine.h"
#include "runtime/program.h"
#include "runtime/speaker_state.h"

namespace chidon::fuzz {

// Stops the run when an invariant does not hold.
inline void require(bool holds, std::string_view what, std::string_view detail = {}) {
  if (holds) return;
  std::fprintf(stderr, "invariant broken: %.*s %.*s\n", static_cast<int>(what.size()), what.data(),
               static_cast<int>(detail.size()), detail.data());
  __builtin_trap();
}

// The process's own directory under the system's temporary one, removed when the process ends.
class ScratchDirectory {
 public:
  ScratchDirectory()
      : path_(std::filesystem::temp_directory_path() / ("chidon-fuzz-" + std::to_string(getpid()))) {
    std::filesystem::create_directories(path_);
  }
  ~ScratchDirectory() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // Writes the bytes to the file name in the directory and returns its path.
  std::string write(std::string_view name, std::span<const std::uint8_t> bytes) const {
    const std::filesystem::path file = path_ / name;
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return file.string();
  }

 private:
  std::filesystem::path path_;
};

inline const ScratchDirectory& scratch() {
  static const ScratchDirectory directory;
  return directory;
}

// A message of the program: one line, no control character, and short enough to read: tokens are cut,
// and only a file's name, shown whole, escaped (up to four bytes a byte), may make it longer.
inline void requireOneLine(std::string_view message, std::string_view where, std::size_t namedFileBytes = 0) {
  require(!message.empty(), where, "an empty message");
  require(message.size() <= 600 + 4 * namedFileBytes, where, "a message longer than a line");
  for (const char c : message) {
    require(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F, where, message);
  }
}

// An error report of a data file: exit code 1's ending, one line, naming the file first.
inline void requireFileReport(const runtime::ProgramEnd& end, std::string_view path) {
  require(end.ending == runtime::Ending::Error, "a data file ends the run only with an error report");
  requireOneLine(end.message, "error report");
  require(end.message.starts_with(std::string(path) + ": "), "the report names the file", end.message);
}

// What the speaker was handed: finite, in order, nothing negative.
inline void requireSoundTone(const runtime::ToneLogEntry& tone) {
  require(std::isfinite(tone.durationSeconds) && tone.durationSeconds >= 0, "a tone's duration");
  require(std::isfinite(tone.frequencyHz) && tone.frequencyHz >= 0, "a tone's frequency");
  require(std::isfinite(tone.queuedSeconds) && tone.queuedSeconds >= 0, "a tone's queued time");
  require(std::isfinite(tone.startSeconds) && tone.startSeconds >= tone.queuedSeconds,
          "a tone starts after it was queued");
}

inline std::string_view asText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace chidon::fuzz
