/*
 * Reads Linux's /proc link to the running program and returns the directory part of its target, or
 * a failure carrying the system's message.
 */
#include "platform/common/executable_directory.h"

#include <system_error>

namespace chidon::platform {

runtime::Result<std::filesystem::path> executableDirectory() {
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || executable.empty()) {
    return runtime::fail("the program's own directory is not known (/proc/self/exe: " + error.message() +
                         ")");
  }
  return executable.parent_path();
}

}  // namespace chidon::platform
