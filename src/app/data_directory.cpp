/*
 * Decides which directory a run reads its data from and words the reports about that choice.
 * resolveDataDirectory tries the places in order, and dataPlaceOf and missingDataReport describe
 * what it chose. An empty string stands for the current directory, so paths are built through
 * placeOf, which turns it into ".". Nothing is cached: missingDataReport makes the choice again
 * from the same three arguments, and so needs the ones the run itself used.
 */
#include "app/data_directory.h"

#include <unistd.h>

#include <cerrno>

#include <filesystem>
#include <system_error>

#include "files/data_file_names.h"
#include "files/data_files.h"
#include "platform/common/executable_directory.h"
#include "runtime/output/error_reason.h"
#include "runtime/output/quote.h"

namespace chidon::app {
namespace {

namespace fs = std::filesystem;

fs::path placeOf(const std::string& directory) {
  return directory.empty() ? fs::path(".") : fs::path(directory);
}

// The error_code overload does not throw, so a place that cannot be read simply counts as one
// without the file.
bool holdsFile(const fs::path& directory, std::string_view name) {
  std::error_code error;
  return fs::is_regular_file(directory / name, error);
}

// What the game reads first: a place without them is not taken for the data directory.
bool holdsDataFiles(const fs::path& directory) {
  return holdsFile(directory, kInstructionsFile) && holdsFile(directory, pictureFileName(kLogoPicture.stem));
}

// Weaker than holdsDataFiles: a single file is enough, so a partly filled directory is not
// reported as having no data.
bool holdsAnyDataFile(const fs::path& directory) {
  for (const std::string& name : dataFileNames()) {
    if (holdsFile(directory, name)) return true;
  }
  return false;
}

// "a", "a and b", "a, b and c".
std::string listed(const std::vector<std::string>& items) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // With three items, i = 1 adds ", " and i = 2, the last, adds " and "; with two, i = 1 is
    // already the last.
    if (i > 0) text += i + 1 == items.size() ? " and " : ", ";
    text += items[i];
  }
  return text;
}

constexpr std::string_view kPointAtAnother = "point at the directory that holds them with --data DIR";

// The directory as a report shows it: absolute, without a "/." at its end.
std::string currentDirectoryShown(const std::string& currentDirectory) {
  std::error_code error;
  fs::path current = fs::absolute(placeOf(currentDirectory), error).lexically_normal();
  // Normalizing "/home/dan/." leaves "/home/dan/", which has no file name, so its parent
  // "/home/dan" is shown. The root has no file name either and stays "/".
  if (!current.has_filename() && current != current.root_path()) current = current.parent_path();
  return current.string();
}

}  // namespace

std::vector<std::string> dataBesideProgram() {
  const runtime::Result<fs::path> program = platform::executableDirectory();
  if (!program) return {};
  // The order matters: the installed place comes first, and resolveDataDirectory falls back on the
  // front of this list.
  return {(*program / CHIDON_INSTALLED_DATA_FROM_PROGRAM).lexically_normal().string(),
          (*program / CHIDON_BUILD_DATA_FROM_PROGRAM).lexically_normal().string()};
}

runtime::Result<std::string> resolveDataDirectory(const std::optional<std::string>& given,
                                                  const std::string& currentDirectory,
                                                  const std::vector<std::string>& besideProgram) {
  if (given) {
    std::error_code code;
    const fs::file_status status = fs::status(*given, code);
    // A missing path sets the code too, but is let through: is_directory is false for it, which
    // gives the plain "not a directory" message below. Other errors keep their own reason.
    if (code && code != std::errc::no_such_file_or_directory) {
      return runtime::fail("--data " + runtime::escaped(*given) + ": cannot be read (" +
                           runtime::reasonOf(code.value()) + ")");
    }
    if (!fs::is_directory(status))
      return runtime::fail("--data " + runtime::escaped(*given) + ": not a directory");
    // A directory that cannot be listed or searched gives every file the same reason: said once, here.
    if (::access(given->c_str(), R_OK | X_OK) != 0) {
      return runtime::fail("--data " + runtime::escaped(*given) + ": the directory cannot be read (" +
                           runtime::reasonOf(errno) + ")");
    }
    return *given;
  }
  if (holdsDataFiles(placeOf(currentDirectory))) return std::string();
  for (const std::string& place : besideProgram) {
    if (holdsDataFiles(place)) return place;
  }
  // This fallback has not passed holdsDataFiles; missingDataReport speaks up if it has none of the
  // files.
  return besideProgram.empty() ? std::string() : besideProgram.front();
}

std::string dataPlaceOf(const std::optional<std::string>& given, const std::string& chosen) {
  if (given || !chosen.empty()) return {};
  return "the data in the current directory (" + runtime::escaped(currentDirectoryShown({})) + ")";
}

std::optional<std::string> missingDataReport(const std::optional<std::string>& given,
                                             const std::string& currentDirectory,
                                             const std::vector<std::string>& besideProgram) {
  const runtime::Result<std::string> chosen = resolveDataDirectory(given, currentDirectory, besideProgram);
  // A failed choice gives no report here, because resolveDataDirectory already returns its own
  // message.
  if (!chosen || holdsAnyDataFile(placeOf(*chosen))) return std::nullopt;
  if (given) {
    return "no data files in " + runtime::escaped(*given) + " (none of " + listed(dataFileNames()) + "); " +
           std::string(kPointAtAnother);
  }
  std::vector<std::string> places{"the current directory (" +
                                  runtime::escaped(currentDirectoryShown(currentDirectory)) + ")"};
  places.insert(places.end(), besideProgram.begin(), besideProgram.end());
  return "no data files found: looked in " + listed(places) + "; " + std::string(kPointAtAnother);
}

}  // namespace chidon::app
