#include "platform/headless/video.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "images/indexed_png.h"
#include "runtime/machine.h"
#include "runtime/output/quote.h"
#include "runtime/render.h"

namespace chidon::platform::headless {
namespace {

constexpr int kLongestDelayTicks = 65535;  // a frame's delay is 16 bits
constexpr std::size_t kColours = 256;

using Colours = images::GifColours;

std::uint32_t packed(const std::array<std::uint8_t, 3>& rgb) {
  return (std::uint32_t{rgb[0]} << 16) | (std::uint32_t{rgb[1]} << 8) | std::uint32_t{rgb[2]};
}

// An image's palette as 256 colours; indices it has no entry for are black.
Colours coloursOf(const std::vector<std::array<std::uint8_t, 3>>& palette) {
  Colours colours{};
  for (std::size_t i = 0; i < palette.size() && i < kColours; ++i) colours[i] = packed(palette[i]);
  return colours;
}

// The power-on palette: the global colour table.
const Colours& globalColours() {
  static const Colours colours = [] {
    std::vector<std::array<std::uint8_t, 3>> palette;
    for (const auto& entry : runtime::defaultPalette()) {
      palette.push_back(
          {runtime::dacTo8Bit(entry[0]), runtime::dacTo8Bit(entry[1]), runtime::dacTo8Bit(entry[2])});
    }
    return coloursOf(palette);
  }();
  return colours;
}

// Whether two screens show the same: the mode, and the graphics with their colours or the text cells.
bool sameShown(const runtime::VideoState& a, const runtime::VideoState& b) {
  if (a.mode != b.mode) return false;
  if (a.mode == runtime::VideoMode::Graphics)
    return a.graphics == b.graphics && a.dac.entries == b.dac.entries;
  return std::equal(a.text.begin(), a.text.end(), b.text.begin(), [](const auto& x, const auto& y) {
    return x.character == y.character && x.colour == y.colour;
  });
}

struct Rectangle {
  int left = 0;
  int top = 0;
  int right = -1;  // inclusive; below left while empty
  int bottom = -1;
  bool empty() const { return right < left; }
  void add(int x, int y) {
    if (empty()) {
      left = right = x;
      top = bottom = y;
      return;
    }
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  }
};

}  // namespace

GifVideo::GifVideo(std::string path)
    : path_(std::move(path)),
      encoder_(path_, kVideoWidth, kVideoHeight, globalColours()),
      canvas_(static_cast<std::size_t>(kVideoWidth) * static_cast<std::size_t>(kVideoHeight), 0) {}

GifVideo::~GifVideo() = default;

runtime::Result<std::unique_ptr<GifVideo>> GifVideo::open(const std::string& path) {
  auto video = std::make_unique<GifVideo>(path);
  if (!video->encoder_.good()) {
    const runtime::Result<void> closed = video->encoder_.close();
    return runtime::fail(closed ? runtime::escaped(path) + ": cannot be written" : closed.error());
  }
  return video;
}

void GifVideo::capture(const runtime::VideoState& video, double nowSeconds) {
  if (pending_ && video.changes == capturedChanges_) return;
  capturedChanges_ = video.changes;
  if (pending_ && sameShown(video, pending_->screen)) return;
  const std::int64_t ticks = std::max<std::int64_t>(std::llround(nowSeconds * kVideoTicksPerSecond),
                                                    pending_ ? pending_->startTicks : 0);
  if (pending_ && ticks - pending_->startTicks < kShortestFrameTicks) {
    pending_->screen = video;
    return;
  }
  if (held_) write(held_->screen, pending_->startTicks - held_->startTicks);
  held_ = pending_;
  pending_ = Frame{ticks, video};
}

runtime::Result<void> GifVideo::finish(const runtime::VideoState& video, double nowSeconds) {
  capture(video, nowSeconds);
  if (pending_) {
    const std::int64_t endTicks =
        std::max<std::int64_t>(std::llround(nowSeconds * kVideoTicksPerSecond), pending_->startTicks);
    std::int64_t lastTicks = endTicks - pending_->startTicks;
    if (held_) {
      std::int64_t heldTicks = pending_->startTicks - held_->startTicks;
      if (lastTicks < kShortestFrameTicks && heldTicks + lastTicks < 2 * kShortestFrameTicks) {
        // Too short to be a frame of its own, and the one before too short to lend it time: the last
        // picture takes the place of the one before.
        held_->screen = pending_->screen;
        heldTicks += lastTicks;
        lastTicks = 0;
      } else if (lastTicks < kShortestFrameTicks) {
        // The last picture comes a little early, so that it is a frame like any other.
        heldTicks -= kShortestFrameTicks - lastTicks;
        lastTicks = kShortestFrameTicks;
      }
      write(held_->screen, heldTicks);
    }
    if (lastTicks > 0 || !held_) write(pending_->screen, lastTicks);
    held_.reset();
    pending_.reset();
  }
  return encoder_.close();
}

void GifVideo::write(const runtime::VideoState& screen, std::int64_t delayTicks) {
  // Longer than one frame can say: the same picture again, as empty frames, for the rest.
  do {
    const auto ticks = static_cast<int>(std::min<std::int64_t>(delayTicks, kLongestDelayTicks));
    writeOnce(screen, ticks);
    delayTicks -= ticks;
  } while (delayTicks > 0);
}

void GifVideo::writeOnce(const runtime::VideoState& screen, int delayTicks) {
  if (!encoder_.good()) return;
  const runtime::IndexedImage image =
      images::scaleNearest(runtime::renderScreen(screen), kVideoWidth, kVideoHeight);
  const Colours colours = coloursOf(image.palette);
  const auto at = [](int x, int y) {
    return static_cast<std::size_t>(y) * kVideoWidth + static_cast<std::size_t>(x);
  };

  Rectangle changed;
  std::array<bool, kColours> used{};
  for (int y = 0; y < kVideoHeight; ++y) {
    for (int x = 0; x < kVideoWidth; ++x) {
      const std::uint8_t index = image.pixels[at(x, y)];
      if (canvasShown_ && canvas_[at(x, y)] == colours[index]) continue;
      changed.add(x, y);
      used[index] = true;
    }
  }
  // Nothing shows a change (a colour no pixel uses): one pixel as it stands carries the delay.
  if (changed.empty()) changed.add(0, 0);

  images::GifFrame frame;
  frame.left = changed.left;
  frame.top = changed.top;
  frame.width = changed.right - changed.left + 1;
  frame.height = changed.bottom - changed.top + 1;
  frame.delayTicks = delayTicks;
  // An index no changed pixel uses stands for "as before" inside the rectangle.
  for (std::size_t i = 0; i < kColours && !frame.transparent; ++i) {
    if (!used[i]) frame.transparent = static_cast<std::uint8_t>(i);
  }
  for (std::size_t i = 0; i < kColours && !frame.colours; ++i) {
    if (used[i] && colours[i] != globalColours()[i]) frame.colours = colours;
  }
  frame.pixels.reserve(static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height));
  for (int y = changed.top; y <= changed.bottom; ++y) {
    for (int x = changed.left; x <= changed.right; ++x) {
      const std::uint8_t index = image.pixels[at(x, y)];
      const bool same = canvasShown_ && canvas_[at(x, y)] == colours[index];
      frame.pixels.push_back(same && frame.transparent ? *frame.transparent : index);
      canvas_[at(x, y)] = colours[index];
    }
  }
  canvasShown_ = true;
  encoder_.write(frame);
}

VideoRecording::VideoRecording(runtime::Backend& backend, GifVideo& video)
    : ForwardingBackend(backend), video_(video) {
  video_.capture(runtime::machine().video, now());
}

void VideoRecording::waitUntil(double untilSeconds, bool wakeOnKey) {
  video_.capture(runtime::machine().video, now());
  ForwardingBackend::waitUntil(untilSeconds, wakeOnKey);
}

void VideoRecording::waitForAudio(std::int64_t sample) {
  // Straight to the headless clock's own sample, which no time in seconds can miss.
  video_.capture(runtime::machine().video, now());
  inner().waitForAudio(sample);
}

}  // namespace chidon::platform::headless
