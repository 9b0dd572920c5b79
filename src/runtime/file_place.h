#pragma once
// Whether two paths lead to one file, however they are written: through links, "..", or hard links.

#include <cstdint>
#include <string>

namespace chidon::runtime {

struct FilePlace {
  bool exists = false;  // a file stands there (links followed)
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::string path;  // absolute, its links resolved (a link that names nothing, to what it names)
};

FilePlace placeOf(const std::string& path);

// One file: the same device and inode where both exist, else the same resolved path.
bool samePlace(const FilePlace& a, const FilePlace& b);

// Whether the resolved path of inner lies in the directory outer (or is outer).
bool liesWithin(const FilePlace& inner, const FilePlace& outer);

}  // namespace chidon::runtime
