/*
 * Tries numbers upwards from 1 on every call, so a gap left by a removed file is used again.
 */
#include "platform/common/screenshot_names.h"

#include <cstdio>
#include <filesystem>

namespace chidon::platform {
namespace {

constexpr int kScreenshotLimit = 99999;

}  // namespace

std::optional<std::string> nextScreenshotPath(const std::string& directory,
                                              const std::function<bool(const std::string&)>& taken) {
  for (int number = 1; number <= kScreenshotLimit; ++number) {
    char name[32];
    // The width is a minimum: 7 gives chidon-007.png and 1000 gives chidon-1000.png.
    std::snprintf(name, sizeof name, "chidon-%03d.png", number);
    const std::string path =
        directory.empty() ? std::string(name) : (std::filesystem::path(directory) / name).string();
    if (!taken(path)) return path;
  }
  return std::nullopt;
}

}  // namespace chidon::platform
