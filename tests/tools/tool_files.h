#pragma once
// Helpers of the data tools' tests: the built data set, and files read and written whole.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tooltests {

// The data directory the build made from data/, and the sources themselves.
std::filesystem::path builtDataDir();
std::filesystem::path sourceDataDir();

// A tool the build made, by its name (chidon-data, picgen, chidon-fontconv, chidon-textgen).
std::string toolProgram(std::string_view name);

struct ToolRun {
  int exitCode = -1;
  std::string output;  // standard output and standard error
};
// Runs the tool with the arguments, as a shell reads them.
ToolRun runTool(std::string_view name, const std::string& arguments);

std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const std::string& content);
// A file's lines without their line ends; joined back with CR LF after each.
std::vector<std::string> linesOf(const std::filesystem::path& path);
void writeLines(const std::filesystem::path& path, const std::vector<std::string>& lines);

}  // namespace tooltests
