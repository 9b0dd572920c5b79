#pragma once
// Where the data files are, and reading them: a bare name is looked up in the run's data directory.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/result.h"

namespace chidon::runtime {

// The largest file the program reads whole: far above any real data file or key script (a few KB),
// far below what would hurt, so that a device or a runaway file cannot fill the memory.
inline constexpr std::uint64_t kLargestFileBytes = std::uint64_t{16} << 20;

// Files held in memory under the bare names the game opens, as a question set's converted files: the
// data files' readers take a name from it before they look in the data directory.
using FileLayer = std::map<std::string, std::string, std::less<>>;

std::string dataPath(std::string_view name);
// The whole file, or the line "PATH: PROBLEM" that says why it cannot be read: it cannot be opened (and
// why: no such file, permission denied, a loop of links...), it is a directory, a device, a pipe or anything
// else that is not a regular file, or it is larger than kLargestFileBytes. Nothing is read from what is not a
// regular file, so a pipe or a device never makes it wait.
Result<std::vector<std::uint8_t>> readWholeFile(const std::string& path);
// The same, as text: what the tools and question sets read their sources with.
Result<std::string> readWholeText(const std::string& path);
// The same reading, its failure the problem alone, without the path ("cannot be opened (permission
// denied)"): for a report that names the file its own way.
Result<std::vector<std::uint8_t>> readBoundedFile(const std::string& path);
// A data file of the game, whole. One that cannot be read ends the program with an error report that
// says why; when the data came from the current directory unasked (Machine::dataPlace), the report says
// so: "the data in the current directory (DIR) lacks changerb.gif".
std::vector<std::uint8_t> readDataFile(const std::string& path);

// A data file of the game by the name it opens: the run's file layer's, when the layer holds the name,
// else the data directory's (then named by its path in reports). One that cannot be read ends the
// program with an error report.
struct DataFile {
  std::string name;  // what reports call it
  std::string bytes;
};
DataFile openDataFile(std::string_view name);
// The run's file layer holds the name: a file that only a question set carries is read from nowhere else.
bool layerHolds(std::string_view name);

}  // namespace chidon::runtime
