#include "runtime/file_place.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>

#include <filesystem>
#include <system_error>

namespace chidon::runtime {

namespace {

// Where a chain of links ends, also when its last link names nothing: what a link names is where a
// write through it would go. At most as many links as the system follows.
std::string endOfLinks(std::string path) {
  constexpr int kMostLinks = 40;
  for (int i = 0; i < kMostLinks; ++i) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
    std::string target(static_cast<std::size_t>(PATH_MAX), '\0');
    const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    if (length <= 0) return path;
    target.resize(static_cast<std::size_t>(length));
    const std::size_t slash = path.rfind('/');
    if (target.front() == '/' || slash == std::string::npos) {
      path = target;
    } else {
      path.resize(slash + 1);
      path += target;
    }
  }
  return path;
}

}  // namespace

FilePlace placeOf(const std::string& given) {
  namespace fs = std::filesystem;
  const std::string path = endOfLinks(given);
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
