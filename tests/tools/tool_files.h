#pragma once
// Helpers of the data tools' tests: the built data set, and files read and written whole.

#include <filesystem>
#include <string>
#include <vector>

namespace tooltests {

// The data directory the build made from data/, and the sources themselves.
std::filesystem::path builtDataDir();
std::filesystem::path sourceDataDir();

std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const std::string& content);
// A file's lines without their line ends; joined back with CR LF after each.
std::vector<std::string> linesOf(const std::filesystem::path& path);
void writeLines(const std::filesystem::path& path, const std::vector<std::string>& lines);

}  // namespace tooltests
