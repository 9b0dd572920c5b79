#include "runtime/files.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "runtime/machine.h"

namespace runtime {

std::string dataPath(std::string_view name) {
  const std::string& dir = machine().dataDirectory;
  if (dir.empty() || name.empty() || name.front() == '/') return std::string(name);
  std::string path = dir;
  if (path.back() != '/') path += '/';
  path += name;
  return path;
}

std::optional<std::vector<std::uint8_t>> readWholeFile(const std::string& path) {
  // A directory opens as a stream on some systems and then reads as empty: it is not a file.
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

}  // namespace runtime
