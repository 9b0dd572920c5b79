#include "runtime/files.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "runtime/machine.h"
#include "runtime/program.h"

namespace runtime {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

std::string dataPath(std::string_view name) {
  const std::string& dir = machine().dataDirectory;
  if (dir.empty() || name.empty() || name.front() == '/') return std::string(name);
  std::string path = dir;
  if (path.back() != '/') path += '/';
  path += name;
  return path;
}

Result<std::vector<std::uint8_t>> readWholeFile(const std::string& path) {
  // A directory opens as a stream on some systems and then reads as empty: it is not a file.
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return fail(path + ": is a directory, not a file");
  // C streams: reading a file needs none of the locale machinery that iostreams bring along.
  const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) return fail(path + ": cannot be opened");
  // A regular file goes in one read into a buffer of its size; whatever else there is (a file that grew
  // meanwhile, or one that is not regular) as it comes.
  std::vector<std::uint8_t> bytes;
  const std::uintmax_t size =
      std::filesystem::is_regular_file(path, error) ? std::filesystem::file_size(path, error) : 0;
  if (!error && size > 0) {
    bytes.resize(static_cast<std::size_t>(size));
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file.get()));
  }
  std::array<std::uint8_t, 4096> chunk{};
  for (std::size_t n = 0; (n = std::fread(chunk.data(), 1, chunk.size(), file.get())) > 0;) {
    bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(n));
  }
  if (std::ferror(file.get()) != 0) return fail(path + ": cannot be read to its end");
  return bytes;
}

std::vector<std::uint8_t> readDataFile(const std::string& path) {
  Result<std::vector<std::uint8_t>> bytes = readWholeFile(path);
  // The game says the same whatever the cause: the file is not there for it.
  if (!bytes) errorReport(path, "cannot be opened");
  return std::move(*bytes);
}

}  // namespace runtime
