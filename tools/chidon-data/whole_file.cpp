/*
 * Reads a regular file into a string byte for byte, with one and the same error for a failed type
 * check and a failed open.
 */
#include "whole_file.h"

#include <fstream>
#include <sstream>

namespace datatools {

runtime::Result<std::string> readWholeFile(const std::filesystem::path& path) {
  const runtime::Failure unreadable{path.string() + ": cannot be read"};
  std::error_code error;
  // With an error_code, a failed query gives false instead of throwing.
  if (!std::filesystem::is_regular_file(path, error)) return unreadable;
  std::ifstream in(path, std::ios::binary);
  if (!in) return unreadable;
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

}  // namespace datatools
