#pragma once
// --video: a headless run as an animated GIF. The screen cannot change while the game waits, so a frame
// is taken whenever the game begins to wait on a screen that has changed, and shown from that moment of
// the run's virtual time until the next. At most 50 frames a second: a change less than two hundredths
// after the frame before replaces that frame's picture, and the picture at the end of a run comes that
// much early when it must, to be a frame like the others. The delays are whole hundredths counted from the
// start of the run, so they add up to the run's time without drift, and the WAV of the same run lines up
// with the frames. The screen is shown at 4:3, 640x480, sharply: by nearest neighbour, every pixel of a
// row repeated alike and every row repeated whole (graphics 2 wide and 2 or 3 tall, text 1 wide and 1 or 2
// tall). The global colour table is the power-on palette; a frame whose colours differ from it carries a
// local table with the DAC as it was. Each frame holds only the rectangle of pixels whose colour changed,
// with the unchanged ones inside it transparent when an index is free for that.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "images/gif_encoder.h"
#include "runtime/backend.h"
#include "runtime/result.h"
#include "runtime/video_state.h"

namespace chidon::platform::headless {

inline constexpr int kVideoWidth = 640;
inline constexpr int kVideoHeight = 480;
inline constexpr int kVideoTicksPerSecond = 100;  // a GIF's delays are hundredths of a second
inline constexpr int kShortestFrameTicks = 2;     // at most 50 frames a second

class GifVideo {
 public:
  // Begins the GIF beside path (it replaces path only at finish()); the failure names the file.
  static runtime::Result<std::unique_ptr<GifVideo>> open(const std::string& path);
  // What open() does, but a file that cannot be written is only said by finish().
  explicit GifVideo(std::string path);
  ~GifVideo();
  GifVideo(const GifVideo&) = delete;
  GifVideo& operator=(const GifVideo&) = delete;

  // The screen as it stands at nowSeconds; a frame when it shows something new.
  void capture(const runtime::VideoState& video, double nowSeconds);
  // The screen at the end of the run, then the frames still held, and the end of the file, which then
  // takes the place of path. The failure names the file and says why.
  runtime::Result<void> finish(const runtime::VideoState& video, double nowSeconds);

 private:
  struct Frame {
    std::int64_t startTicks = 0;
    runtime::VideoState screen;
  };
  // Encodes screen as the next frame, shown for delayTicks.
  void write(const runtime::VideoState& screen, std::int64_t delayTicks);
  void writeOnce(const runtime::VideoState& screen, int delayTicks);

  std::string path_;
  images::GifEncoder encoder_;
  std::optional<Frame> held_;     // its delay is known, its picture not yet written
  std::optional<Frame> pending_;  // the newest picture, shown until the next
  std::uint64_t capturedChanges_ = 0;
  std::vector<std::uint32_t> canvas_;  // what a viewer shows after the frames written so far (0xRRGGBB)
  bool canvasShown_ = false;           // false before the first frame
};

// A backend that hands every call on and gives the video the screen at the start of every wait.
class VideoRecording : public runtime::ForwardingBackend {
 public:
  VideoRecording(runtime::Backend& backend, GifVideo& video);
  void waitUntil(double untilSeconds, bool wakeOnKey) override;
  void waitForAudio(std::int64_t sample) override;

 private:
  GifVideo& video_;
};

}  // namespace chidon::platform::headless
