/*
 * Renders the video state to an indexed image and writes it as a PNG, passing the writer's result
 * back.
 */
#include "platform/common/screenshot.h"

#include "images/indexed_png.h"
#include "runtime/render.h"

namespace chidon::platform {

runtime::Result<void> saveScreenshot(const std::string& path, const runtime::VideoState& video) {
  return images::writeIndexedPng(path, runtime::renderScreen(video));
}

runtime::Result<void> saveSharingScreenshot(const std::string& path, const runtime::VideoState& video) {
  // Graphics mode grows 5 times across and 6 down, text mode 2.5 and 3.
  return images::writeIndexedPng(
      path, images::scaleNearest(runtime::renderScreen(video), kSharingWidth, kSharingHeight));
}

}  // namespace chidon::platform
