// --video read back with giflib's decoder, frame by frame as a viewer composes them.

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fixtures/data_set.h"
#include "fixtures/headless_run.h"
#include "fixtures/png_file.h"
#include "platform/headless/video.h"
#include "runtime/render.h"
#include "runtime/video_state.h"

namespace chidon {

namespace {

using platform::headless::kVideoHeight;
using platform::headless::kVideoWidth;

using Canvas = std::vector<std::uint32_t>;  // 0xRRGGBB a pixel, row after row

struct VideoFrame {
  int delayTicks = 0;
  int left = 0, top = 0, width = 0, height = 0;
  bool ownColours = false;        // a local colour table
  bool changedRectangle = false;  // the rectangle is just the pixels that differ from the frame before
  std::uint32_t corner = 0;       // the top left pixel as shown after this frame
};

struct Video {
  std::vector<VideoFrame> frames;
  Canvas first;
  Canvas last;
  std::string error;
};

struct DecoderCloser {
  void operator()(GifFileType* gif) const {
    int error = 0;
    DGifCloseFile(gif, &error);
  }
};

std::uint32_t packed(const GifColorType& c) {
  return (std::uint32_t{c.Red} << 16) | (std::uint32_t{c.Green} << 8) | std::uint32_t{c.Blue};
}

// Every frame drawn over the ones before it, as a viewer does.
Video decode(const std::string& path) {
  Video video;
  int error = 0;
  const std::unique_ptr<GifFileType, DecoderCloser> gif(DGifOpenFileName(path.c_str(), &error));
  if (!gif || DGifSlurp(gif.get()) != GIF_OK) {
    video.error = "not a GIF giflib reads";
    return video;
  }
  if (gif->SWidth != kVideoWidth || gif->SHeight != kVideoHeight || gif->SColorMap == nullptr) {
    video.error = "not a 640x480 screen with a global colour table";
    return video;
  }
  Canvas canvas(static_cast<std::size_t>(kVideoWidth * kVideoHeight), 0);
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    GraphicsControlBlock control{};
    if (DGifSavedExtensionToGCB(gif.get(), i, &control) != GIF_OK || control.DisposalMode != DISPOSE_DO_NOT) {
      video.error = "frame " + std::to_string(i) + " has no delay, or is disposed of";
      return video;
    }
    const GifImageDesc& d = image.ImageDesc;
    const ColorMapObject* map = d.ColorMap != nullptr ? d.ColorMap : gif->SColorMap;
    const Canvas before = canvas;
    for (int y = 0; y < d.Height; ++y) {
      for (int x = 0; x < d.Width; ++x) {
        const int index = image.RasterBits[y * d.Width + x];
        if (index == control.TransparentColor) continue;
        canvas[static_cast<std::size_t>((d.Top + y) * kVideoWidth + d.Left + x)] = packed(map->Colors[index]);
      }
    }
    // The pixels that differ from the frame before; the first frame draws them all.
    int left = kVideoWidth, top = kVideoHeight, right = -1, bottom = -1;
    for (int y = 0; y < kVideoHeight; ++y) {
      for (int x = 0; x < kVideoWidth; ++x) {
        const auto at = static_cast<std::size_t>(y * kVideoWidth + x);
        if (i > 0 && canvas[at] == before[at]) continue;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    const bool nothing = right < 0;
    const bool exact = nothing ? d.Width == 1 && d.Height == 1
                               : d.Left == left && d.Top == top && d.Width == right - left + 1 &&
                                     d.Height == bottom - top + 1;
    video.frames.push_back(
        {control.DelayTime, d.Left, d.Top, d.Width, d.Height, d.ColorMap != nullptr, exact, canvas[0]});
    if (i == 0) video.first = canvas;
  }
  video.last = canvas;
  return video;
}

// A screenshot as the video shows it: 640x480 by nearest neighbour, as colours.
Canvas shownAt4To3(const std::string& path) {
  const runtime::Result<fixtures::PngFile> png = fixtures::readPng(path);
  Canvas canvas;
  if (!png) return canvas;
  for (int y = 0; y < kVideoHeight; ++y) {
    for (int x = 0; x < kVideoWidth; ++x) {
      const auto& c = png->palette[png->at(x * png->width / kVideoWidth, y * png->height / kVideoHeight)];
      canvas.push_back((std::uint32_t{c[0]} << 16) | (std::uint32_t{c[1]} << 8) | std::uint32_t{c[2]});
    }
  }
  return canvas;
}

// The farewell's sweep: 53 tones up from 440 Hz in steps of 5, and 53 down, each f / 1000 ticks long.
bool sweepTone(const fixtures::ToneRow& row) {
  const double hz = std::round(row.frequencyHz);
  return hz >= 440 && hz <= 700 && std::fmod(hz, 5) == 0 &&
         std::abs(row.durationSeconds - hz / 1000 / 18.2) < 1.0 / 48000 + 1e-9;
}

TEST(Video, FramesFollowTheRunsTimeAndScreenAndThePalettesItShowed) {
  fixtures::TempDir out("video");
  const std::string first = out.file("first.png");
  fixtures::TempDir dataDir("data");
  const std::string data = fixtures::writeDataSet(dataDir.path());
  fixtures::RunOptions options;
  options.shot = true;
  options.extraArgs = {"--video", out.file("run.gif")};
  // The greeting from the start, the names typed, a question answered after a second and a half, Esc at
  // the next stake and the farewell's sweep to the end, a key three seconds after the Esc.
  const fixtures::HeadlessRun run = fixtures::runHeadlessIn(
      std::move(out), data,
      "<shot:" + first + "> +0.5 n abc<enter> xyz<enter> +1 10<enter> 1 +1.5 1 +4 <esc> +3 x", options);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const Video video = decode(run.file("run.gif"));
  ASSERT_EQ(video.error, "");
  ASSERT_GE(video.frames.size(), 2U);

  // The delays add up to the run's time in hundredths, and no frame is shorter than a fiftieth.
  long total = 0;
  for (std::size_t i = 0; i < video.frames.size(); ++i) {
    total += video.frames[i].delayTicks;
    EXPECT_GE(video.frames[i].delayTicks, 2) << "frame " << i;
    EXPECT_TRUE(video.frames[i].changedRectangle) << "frame " << i << " holds more or less than what changed";
  }
  EXPECT_EQ(total, std::lround(run.number("time") * 100));
  EXPECT_TRUE(std::any_of(video.frames.begin(), video.frames.end(), [](const VideoFrame& f) {
    return f.width * f.height < kVideoWidth * kVideoHeight / 10;
  })) << "some frames hold a small part of the screen";

  // The first frame is the greeting as a shot takes it at the start, the last the screen at the end.
  EXPECT_TRUE(video.first == shownAt4To3(first)) << "the first frame is not the shot at the start";
  EXPECT_TRUE(video.last == shownAt4To3(run.file("end.png"))) << "the last frame is not the end's shot";

  // The sweep: the game waits for room in the speaker's queue before each tone once the queue is full,
  // so a frame begins at each time a sweep tone was queued, the times less than a fiftieth after the last
  // frame's start going into that frame; and it shows colour 0 at the grey level of the tones queued by
  // the next frame's start.
  std::vector<long> sweepTicks;
  for (const fixtures::ToneRow& row : run.tones) {
    if (sweepTone(row)) sweepTicks.push_back(std::lround(row.queuedSeconds * 100));
  }
  ASSERT_EQ(sweepTicks.size(), 106U);
  std::vector<long> expectedStarts;
  for (long ticks : sweepTicks) {
    if (expectedStarts.empty() || ticks - expectedStarts.back() >= 2) expectedStarts.push_back(ticks);
  }
  std::vector<long> starts;
  long start = 0;
  for (const VideoFrame& frame : video.frames) {
    if (start >= sweepTicks.front()) starts.push_back(start);
    start += frame.delayTicks;
  }
  ASSERT_EQ(starts, expectedStarts);
  start = 0;
  for (const VideoFrame& frame : video.frames) {
    const auto next = std::upper_bound(starts.begin(), starts.end(), start);
    if (start >= sweepTicks.front()) {
      const long until = next == starts.end() ? sweepTicks.back() + 1 : *next;
      const auto tones =
          std::count_if(sweepTicks.begin(), sweepTicks.end(), [until](long t) { return t < until; });
      const auto grey = static_cast<std::uint8_t>(tones <= 53 ? tones : 106 - tones);
      const std::uint32_t shade = runtime::dacTo8Bit(grey);
      EXPECT_EQ(frame.corner, shade << 16 | shade << 8 | shade)
          << "the frame at " << start << ", level " << +grey;
      EXPECT_EQ(frame.ownColours, grey != 0) << "a local colour table while colour 0 glows, at " << start;
    }
    start += frame.delayTicks;
  }
}

TEST(Video, AScreenShownLongerThanOneDelayCanSayGoesOnInEmptyFrames) {
  fixtures::TempDir dataDir("data");
  fixtures::RunOptions options;
  options.extraArgs = {"--video", dataDir.file("long.gif"), "--shot", dataDir.file("end.png")};
  // The greeting for 700 seconds, longer than a frame's 655.35.
  const fixtures::HeadlessRun run =
      fixtures::runHeadless(fixtures::writeDataSet(dataDir.path()), "+700 n", options);
  ASSERT_EQ(run.exitCode, 3) << run.errors;
  const Video video = decode(dataDir.file("long.gif"));
  ASSERT_EQ(video.error, "");
  std::vector<int> delays;
  for (const VideoFrame& frame : video.frames) delays.push_back(frame.delayTicks);
  // The greeting, then the same again as one pixel, then the name entry, where the run ends: two
  // hundredths taken from the greeting make it a frame.
  EXPECT_EQ(delays, (std::vector<int>{65535, 70000 - 65535 - 2, 2}));
  ASSERT_EQ(video.frames.size(), 3U);
  EXPECT_EQ(video.frames[1].width * video.frames[1].height, 1) << "the second frame changes nothing";
  EXPECT_TRUE(video.frames[1].changedRectangle);
  EXPECT_TRUE(video.last == shownAt4To3(dataDir.file("end.png"))) << "the last frame is the name entry";
}

TEST(Video, AFileThatCannotBeWrittenFailsTheRunWithItsName) {
  fixtures::TempDir dataDir("data");
  fixtures::RunOptions options;
  options.extraArgs = {"--video", dataDir.file("no/dir/run.gif")};
  const fixtures::HeadlessRun run =
      fixtures::runHeadless(fixtures::writeDataSet(dataDir.path()), "n", options);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.errors,
            "chidon: " + dataDir.file("no/dir/run.gif") + ": cannot be written (no such directory)\n");
}

}  // namespace

}  // namespace chidon
