#pragma once
// Where a run finds the game's data files. The search, in order:
//   1. --data DIR, when given (it must be a directory);
//   2. the current directory, when it holds the data files;
//   3. beside the program: an installation's share/chidon (found from the executable's own directory,
//      so an installation can be moved), then a build's data/.
// A place "holds the data files" when the two the game reads first are there (the instructions and the
// title picture). When the place chosen holds none of the data files at all, the run says so before the
// greeting, with where it looked; one that holds some plays as far as they go.

#include <optional>
#include <string>
#include <vector>

#include "runtime/result.h"

namespace chidon::app {

// The places beside the running program, in the order they are searched; none when the program's own
// directory is not known.
std::vector<std::string> dataBesideProgram();

// The data directory of a run: given when there is one (it must be a directory), else currentDirectory
// when it holds the data files, else the first of besideProgram that holds them, else the first of
// besideProgram (where the data should have been). The current directory comes back empty, as the
// machine's dataDirectory takes it: bare names are then opened where the program runs. Fails, with the
// line for exit code 2, when given names no directory.
runtime::Result<std::string> resolveDataDirectory(const std::optional<std::string>& given,
                                                  const std::string& currentDirectory,
                                                  const std::vector<std::string>& besideProgram);

// How a run's reports name its data when it took the current directory's without being asked (given is
// empty and resolveDataDirectory chose the current directory): "the data in the current directory
// (/home/dan)". Empty otherwise.
std::string dataPlaceOf(const std::optional<std::string>& given, const std::string& chosen);

// When the directory resolveDataDirectory chooses holds none of the game's data files: the one line that
// says so, naming where the program looked and how to point at another directory. Nothing otherwise.
std::optional<std::string> missingDataReport(const std::optional<std::string>& given,
                                             const std::string& currentDirectory,
                                             const std::vector<std::string>& besideProgram);

}  // namespace chidon::app
