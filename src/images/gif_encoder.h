#pragma once
// The GIF file of a video, frame by frame: a logical screen with its global colour table, played over
// and over; frames that stay in place for the next to be drawn over. Natively giflib's encoder writes
// it (images/native); the WebAssembly builds, which have no giflib, store the same frames with codes
// of one width that need no compression (images/web).

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/result.h"

namespace chidon::images {

using GifColours = std::array<std::uint32_t, 256>;  // 0xRRGGBB for each index

struct GifFrame {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  int delayTicks = 0;                       // hundredths of a second, 0..65535
  std::optional<std::uint8_t> transparent;  // the index that leaves the pixel below as it was
  std::optional<GifColours> colours;        // a local colour table; none: the global one
  std::vector<std::uint8_t> pixels;         // width * height indices, row after row
};

class GifEncoder {
 public:
  // Begins the file in a temporary beside path (runtime::OutputFile); good() says whether that could be
  // written. path itself is replaced only by close().
  GifEncoder(const std::string& path, int width, int height, const GifColours& colours);
  ~GifEncoder();
  GifEncoder(const GifEncoder&) = delete;
  GifEncoder& operator=(const GifEncoder&) = delete;

  bool good() const;
  void write(const GifFrame& frame);
  // Ends the file and puts it in place of path; the failure names the file and says why.
  runtime::Result<void> close();

 private:
  struct Output;  // each encoder's own
  std::unique_ptr<Output> output_;
};

}  // namespace chidon::images
