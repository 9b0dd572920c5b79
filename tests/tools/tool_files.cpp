/*
 * Runs the built tools and reads and writes whole files for the tests. Programs and data are found
 * from the two directories that the build defines as macros, CHIDON_BINARY_DIR and
 * CHIDON_SOURCE_DIR. Files are handled as raw bytes, so CR LF line ends stay as they are; linesOf
 * and writeLines build on that to take the line ends off and put them back.
 */
#include "tools/tool_files.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace tooltests {

std::filesystem::path builtDataDir() {
  return std::filesystem::path(CHIDON_BINARY_DIR) / "data";
}
std::filesystem::path sourceDataDir() {
  return std::filesystem::path(CHIDON_SOURCE_DIR) / "data";
}

std::string toolProgram(std::string_view name) {
  static const std::map<std::string_view, std::string_view> kWhere = {
      {"chidon-data", "chidon-data"},
      {"picgen", "tools/picgen/picgen"},
      {"chidon-fontconv", "tools/fontconv/chidon-fontconv"},
      {"chidon-textgen", "tools/textgen/chidon-textgen"},
  };
  const auto found = kWhere.find(name);
  if (found == kWhere.end()) throw std::invalid_argument("no tool called " + std::string(name));
  return (std::filesystem::path(CHIDON_BINARY_DIR) / found->second).string();
}

ToolRun runTool(std::string_view name, const std::string& arguments) {
  const std::string command = toolProgram(name) + " " + arguments + " 2>&1";
  ToolRun run;
  // The pointer closes the pipe if appending to the output throws.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  // Without a pipe the run keeps its default exit code of -1 and empty output.
  if (!pipe) return run;
  std::array<char, 4096> buffer{};
  while (const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe.get()))
    run.output.append(buffer.data(), read);
  // Released first, so that the pipe is closed only once and its status can be read.
  const int status = pclose(pipe.release());
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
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
    // getline removes only the line feed. A file without a final line end gains one when
    // writeLines writes it back.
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
