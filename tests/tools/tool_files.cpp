#include "tools/tool_files.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tooltests {

std::filesystem::path builtDataDir() {
  return std::filesystem::path(CHIDON_BINARY_DIR) / "data";
}
std::filesystem::path sourceDataDir() {
  return std::filesystem::path(CHIDON_SOURCE_DIR) / "data";
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path.string() + ": cannot be read");
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

void writeFile(const std::filesystem::path& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
  if (!out) throw std::runtime_error(path.string() + ": cannot be written");
}

std::vector<std::string> linesOf(const std::filesystem::path& path) {
  std::vector<std::string> lines;
  std::istringstream in(readFile(path));
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

void writeLines(const std::filesystem::path& path, const std::vector<std::string>& lines) {
  std::string content;
  for (const std::string& line : lines) content += line + "\r\n";
  writeFile(path, content);
}

}  // namespace tooltests
