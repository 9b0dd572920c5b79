#include "runtime/files.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "runtime/machine.h"
#include "runtime/program.h"

namespace runtime {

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
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail(path + ": cannot be opened");
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return fail(path + ": cannot be read to its end");
  return bytes;
}

std::vector<std::uint8_t> readDataFile(const std::string& path) {
  Result<std::vector<std::uint8_t>> bytes = readWholeFile(path);
  // The game says the same whatever the cause: the file is not there for it.
  if (!bytes) errorReport(path, "cannot be opened");
  return std::move(*bytes);
}

}  // namespace runtime
