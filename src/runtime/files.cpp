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
  // A regular file goes in one read into a buffer of its size; whatever else there is (a file that grew
  // meanwhile, or one that is not regular) as it comes.
  std::vector<std::uint8_t> bytes;
  const std::uintmax_t size =
      std::filesystem::is_regular_file(path, error) ? std::filesystem::file_size(path, error) : 0;
  if (!error && size > 0) {
    bytes.resize(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
  }
  bytes.insert(bytes.end(), std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

}  // namespace runtime
