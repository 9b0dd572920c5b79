/*
 * Examines a GIF twice, independently: walkBlocks steps through the raw bytes and collects
 * refusals, while decode lets giflib read the same path and paints the first image onto a
 * screen-sized buffer. inspectGif reads the file, sizes the buffers and runs both into one
 * GifInspection. Neither pass stops the other, so a file may have refusals and still be decoded,
 * or the reverse. Afterwards covers answers from the drawn flags which areas the image reached.
 */
#include "gif_inspect.h"

#include <gif_lib.h>

#include <memory>

#include "runtime/files.h"
#include "runtime/screen_size.h"

namespace chidon::data {

namespace {

constexpr int kWidth = runtime::kScreenWidth;
constexpr int kHeight = runtime::kScreenHeight;

// Walks the blocks up to the first image the way the loader does, noting what it would refuse.
void walkBlocks(const std::vector<std::uint8_t>& bytes, GifInspection& out) {
  // A GIF opens with a 6-byte signature and a 7-byte screen descriptor, so the blocks or the
  // global colour table begin at byte 13.
  std::size_t pos = 13;
  if (bytes.size() < pos) {
    out.refusals.emplace_back("is too short for a GIF header");
    return;
  }
  if (bytes[12] != 0) {
    out.refusals.push_back("has a pixel aspect byte of " + std::to_string(bytes[12]) +
                           " (\"Bad screen descriptor.\"): it must be 0");
  }
  // The low three bits n stand for 2^(n+1) colours of 3 bytes: n = 7 gives 3 * 256 = 768 bytes to
  // skip.
  if ((bytes[10] & 0x80) != 0) pos += 3u * (2u << (bytes[10] & 7));
  while (true) {
    if (pos >= bytes.size()) {
      out.refusals.emplace_back("ends before its first image");
      return;
    }
    const std::uint8_t kind = bytes[pos++];
    if (kind == 0x2C) {
      // Nine descriptor bytes follow the 0x2C, the last holding the flags. The length is tested
      // first so that bytes[pos + 8] exists.
      if (pos + 9 > bytes.size()) {
        out.refusals.emplace_back("ends inside its image descriptor");
      } else if ((bytes[pos + 8] & 0x80) != 0) {
        out.refusals.emplace_back("has a local colour table (\"Can't handle local colormaps.\")");
      }
      return;
    }
    if (kind != 0x21) {
      out.refusals.push_back(kind == 0x3B ? std::string("has no image (\"Unknown extension type.\")")
                                          : "has a block of unknown type " + std::to_string(kind) +
                                                " before its image (\"Unknown extension type.\")");
      return;
    }
    // After the label come sub-blocks, each led by its length, up to a zero length. The loop hops
    // over them and the second step passes the zero.
    ++pos;  // the extension's label
    while (pos < bytes.size() && bytes[pos] != 0) pos += 1u + bytes[pos];
    ++pos;
  }
}

// giflib has no text for some of its codes.
std::string gifError(int code) {
  const char* text = GifErrorString(code);
  if (text == nullptr && code == 0) return "the file ends inside its image";
  return text != nullptr ? text : "giflib error " + std::to_string(code);
}

struct GifCloser {
  // unique_ptr calls this only for a handle that was opened, so every return from decode closes
  // the file. The closing error is dropped.
  void operator()(GifFileType* gif) const {
    int error = 0;
    DGifCloseFile(gif, &error);
  }
};

// Draws the first image into out, or says what giflib found.
runtime::Result<void> decode(const std::filesystem::path& path, GifInspection& out) {
  int error = 0;
  std::unique_ptr<GifFileType, GifCloser> gif(DGifOpenFileName(path.c_str(), &error));
  if (!gif) return runtime::fail(gifError(error));
  if (DGifSlurp(gif.get()) != GIF_OK || gif->ImageCount < 1) {
    return runtime::fail(gif->ImageCount < 1 ? "no image" : gifError(gif->Error));
  }
  if (gif->SColorMap != nullptr) {
    for (int i = 0; i < gif->SColorMap->ColorCount; ++i) {
      const GifColorType& c = gif->SColorMap->Colors[i];
      out.colourTable.insert(out.colourTable.end(), {c.Red, c.Green, c.Blue});
    }
  }
  const SavedImage& image = gif->SavedImages[0];
  out.left = image.ImageDesc.Left;
  out.top = image.ImageDesc.Top;
  out.width = image.ImageDesc.Width;
  out.height = image.ImageDesc.Height;
  for (int row = 0; row < out.height; ++row) {
    for (int column = 0; column < out.width; ++column) {
      const int x = out.left + column;
      const int y = out.top + row;
      // Pixels past the right or bottom edge are clipped, while out.width and out.height keep the
      // image's full size.
      if (x >= kWidth || y >= kHeight) continue;
      const auto index = static_cast<std::size_t>(y * kWidth + x);
      out.screen[index] =
          image.RasterBits[static_cast<std::size_t>(row) * static_cast<std::size_t>(out.width) +
                           static_cast<std::size_t>(column)];
      // Undrawn pixels hold index 0 in screen too, so only this flag tells them from pixels drawn
      // in colour 0.
      out.drawn[index] = true;
    }
  }
  return {};
}

}  // namespace

// Both corners are included and must lie on the screen, since drawnAt does not check its index.
bool GifInspection::covers(int x1, int y1, int x2, int y2) const {
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      if (!drawnAt(x, y)) return false;
    }
  }
  return true;
}

runtime::Result<GifInspection> inspectGif(const std::filesystem::path& path) {
  const runtime::Result<std::string> content = runtime::readWholeText(path.string());
  if (!content) return runtime::fail(content.error());
  GifInspection out;
  // Both buffers need their full size before decode, which writes into them by index.
  out.screen.assign(kWidth * kHeight, 0);
  out.drawn.assign(kWidth * kHeight, false);
  walkBlocks(std::vector<std::uint8_t>(content->begin(), content->end()), out);
  // A giflib failure is stored here, not returned, so the refusals already found still reach the
  // caller.
  out.decoded = decode(path, out);
  return out;
}

}  // namespace chidon::data
