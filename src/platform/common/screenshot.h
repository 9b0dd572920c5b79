#pragma once
// Screenshots as PNG files (images/indexed_png.h): headless shots are the screen pixel for pixel; the
// window's screenshot key saves a 4:3 picture for sharing.

#include <string>

#include "runtime/result.h"
#include "runtime/video_state.h"

namespace chidon::platform {

inline constexpr int kSharingWidth = 1600;
inline constexpr int kSharingHeight = 1200;

// The screen as the headless --shot and script shots save it: 320x200 or 640x400.
runtime::Result<void> saveScreenshot(const std::string& path, const runtime::VideoState& video);

// The screen at 4:3, 1600x1200, as the window's screenshot key saves it.
runtime::Result<void> saveSharingScreenshot(const std::string& path, const runtime::VideoState& video);

}  // namespace chidon::platform
