#pragma once
// What the screenshot key names its files.

#include <functional>
#include <optional>
#include <string>

namespace chidon::platform {

// The first free name chidon-001.png, chidon-002.png, ... in directory (numbers grow past 999 as
// needed); nullopt when every number up to the limit is taken. taken(path) says whether a file exists.
std::optional<std::string> nextScreenshotPath(const std::string& directory,
                                              const std::function<bool(const std::string&)>& taken);

}  // namespace chidon::platform
