// The game's picture loader on any bytes: it draws and returns, or ends with a one-line report naming
// the file. When it returns, it has written only graphics memory, and there only inside its image (as
// the image descriptor places it, 16-bit positions wrapping round); the colour table entries past the
// file's own are those the graphics mode set.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "fuzz_support.h"
#include "pictures/gif_loader.h"
#include "runtime/machine.h"
#include "runtime/screen.h"
#include "runtime/video_state.h"

namespace chidon {

namespace {

struct ImagePlace {
  std::uint16_t left = 0, top = 0, width = 0, height = 0;
  int colourCount = 0;  // entries of the global table; 0 without one
};

// The image descriptor, found the way the file's blocks lead to it; nothing when the file is cut short
// or the loader would refuse it before drawing.
std::optional<ImagePlace> imagePlace(const std::uint8_t* data, std::size_t size) {
  std::size_t at = 13;
  if (size < at) return std::nullopt;
  ImagePlace place;
  if ((data[10] & 0x80) != 0) {
    place.colourCount = 2 << (data[10] & 7);
    at += 3 * static_cast<std::size_t>(place.colourCount);
  }
  while (at < size && data[at] == 0x21) {
    at += 2;
    while (at < size && data[at] != 0) at += data[at] + 1u;
    ++at;
  }
  if (at >= size || data[at] != 0x2C || at + 9 > size) return std::nullopt;
  const auto word = [&](std::size_t i) { return static_cast<std::uint16_t>(data[i] | (data[i + 1] << 8)); };
  place.left = word(at + 1);
  place.top = word(at + 3);
  place.width = word(at + 5);
  place.height = word(at + 7);
  return place;
}

// Whether a screen position lies in the run that starts at first and goes on for length positions,
// counted in 16 bits as the loader counts them.
bool inRun(int position, std::uint16_t first, std::uint16_t length) {
  return static_cast<std::uint16_t>(position - first) < length;
}

int fuzzOne(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz::scratch().write("fuzz.gif", {data, size});
  runtime::resetMachine();
  // The text screen lies beside graphics memory; a stray write would show there.
  runtime::machine().video.text.fill(runtime::TextCell{'#', 3});
  const auto textBefore = runtime::machine().video.text;
  try {
    showPictureFile(path);
  } catch (const runtime::ProgramEnd& end) {
    fuzz::requireFileReport(end, path);
    return 0;
  }

  const runtime::VideoState& video = runtime::machine().video;
  fuzz::require(video.mode == runtime::VideoMode::Graphics, "a picture is drawn in graphics mode");
  const auto same = [](const runtime::TextCell& a, const runtime::TextCell& b) {
    return a.character == b.character && a.colour == b.colour;
  };
  fuzz::require(std::equal(video.text.begin(), video.text.end(), textBefore.begin(), same),
                "the text screen is left alone");
  const std::optional<ImagePlace> place = imagePlace(data, size);
  fuzz::require(place.has_value(), "a picture that was drawn has an image descriptor");
  for (int y = 0; y < runtime::kScreenHeight; ++y) {
    for (int x = 0; x < runtime::kScreenWidth; ++x) {
      if (inRun(x, place->left, place->width) && inRun(y, place->top, place->height)) continue;
      fuzz::require(video.graphics[static_cast<std::size_t>(y * runtime::kScreenWidth + x)] == 0,
                    "a pixel outside the image is written");
    }
  }
  const runtime::Palette& standard = runtime::defaultPalette();
  for (std::size_t entry = static_cast<std::size_t>(place->colourCount); entry < standard.size(); ++entry) {
    fuzz::require(video.dac.entries[entry] == standard[entry], "a colour past the file's table changed");
  }
  return 0;
}

}  // namespace

}  // namespace chidon

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return chidon::fuzzOne(data, size);
}
