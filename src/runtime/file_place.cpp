#include "runtime/file_place.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

namespace chidon::runtime {

FilePlace placeOf(const std::string& path) {
  namespace fs = std::filesystem;
  FilePlace place;
  struct stat status {};
  if (!path.empty() && ::stat(path.c_str(), &status) == 0) {
    place.exists = true;
    place.device = static_cast<std::uint64_t>(status.st_dev);
    place.inode = static_cast<std::uint64_t>(status.st_ino);
  }
  std::error_code error;
  fs::path absolute = fs::absolute(path, error);
  if (error) absolute = fs::path(path);
  const fs::path resolved = fs::weakly_canonical(absolute, error);
  place.path = (error ? absolute.lexically_normal() : resolved).string();
  // "dir/" and "dir" are one place.
  while (place.path.size() > 1 && place.path.back() == '/') place.path.pop_back();
  return place;
}

bool samePlace(const FilePlace& a, const FilePlace& b) {
  if (a.exists && b.exists) return a.device == b.device && a.inode == b.inode;
  return a.path == b.path;
}

bool liesWithin(const FilePlace& inner, const FilePlace& outer) {
  const std::filesystem::path in(inner.path);
  const std::filesystem::path out(outer.path);
  // Part by part, so that /tmp/ab does not lie in /tmp/a.
  auto i = in.begin();
  for (auto o = out.begin(); o != out.end(); ++o, ++i) {
    if (i == in.end() || *i != *o) return false;
  }
  return true;
}

}  // namespace chidon::runtime
