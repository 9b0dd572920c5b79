#include "platform/common/screenshot.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "runtime/quote.h"

namespace platform {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Owns libpng's write and info structures.
class PngWriter {
 public:
  PngWriter() {
    png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png_ != nullptr) info_ = png_create_info_struct(png_);
  }
  ~PngWriter() { png_destroy_write_struct(&png_, info_ != nullptr ? &info_ : nullptr); }
  PngWriter(const PngWriter&) = delete;
  PngWriter& operator=(const PngWriter&) = delete;

  bool ready() const { return png_ != nullptr && info_ != nullptr; }
  png_structp png() const { return png_; }
  png_infop info() const { return info_; }

 private:
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
};

// libpng reports errors by longjmp; kept in a function of its own with nothing to destroy in its frame.
bool encode(PngWriter& writer, std::FILE* file, const runtime::IndexedImage& image, png_color* palette,
            int paletteSize, png_bytep* rows) {
  if (setjmp(png_jmpbuf(writer.png())) != 0) return false;
  png_init_io(writer.png(), file);
  png_set_IHDR(writer.png(), writer.info(), static_cast<png_uint_32>(image.width),
               static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(writer.png(), writer.info(), palette, paletteSize);
  png_write_info(writer.png(), writer.info());
  png_write_image(writer.png(), rows);
  png_write_end(writer.png(), writer.info());
  return true;
}

}  // namespace

runtime::Result<void> writeIndexedPng(const std::string& path, const runtime::IndexedImage& image) {
  const std::size_t pixelCount =
      static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
  if (image.width <= 0 || image.height <= 0 || image.pixels.size() != pixelCount || image.palette.empty() ||
      image.palette.size() > 256) {
    return runtime::fail(runtime::escaped(path) + ": no image to save");
  }
  // Every index must have a palette entry; a short palette is padded with black.
  std::vector<png_color> palette(256, png_color{0, 0, 0});
  for (std::size_t i = 0; i < image.palette.size(); ++i) {
    palette[i] = png_color{image.palette[i][0], image.palette[i][1], image.palette[i][2]};
  }
  int paletteSize = static_cast<int>(image.palette.size());
  for (std::uint8_t index : image.pixels) paletteSize = std::max(paletteSize, index + 1);

  std::vector<std::uint8_t> pixels = image.pixels;  // libpng wants writable rows
  std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
  for (int y = 0; y < image.height; ++y) rows[static_cast<std::size_t>(y)] = pixels.data() + y * image.width;

  File file(std::fopen(path.c_str(), "wb"));
  if (!file) return runtime::fail(runtime::escaped(path) + ": cannot be written");
  PngWriter writer;
  if (!writer.ready() || !encode(writer, file.get(), image, palette.data(), paletteSize, rows.data())) {
    return runtime::fail(runtime::escaped(path) + ": the PNG could not be encoded");
  }
  if (std::fflush(file.get()) != 0 || std::ferror(file.get()) != 0) {
    return runtime::fail(runtime::escaped(path) + ": cannot be written");
  }
  return {};
}

runtime::IndexedImage scaleNearest(const runtime::IndexedImage& image, int width, int height) {
  runtime::IndexedImage scaled;
  scaled.palette = image.palette;
  if (image.width <= 0 || image.height <= 0 || width <= 0 || height <= 0) return scaled;
  scaled.width = width;
  scaled.height = height;
  scaled.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  std::vector<int> sourceX(static_cast<std::size_t>(width));
  for (int x = 0; x < width; ++x) sourceX[static_cast<std::size_t>(x)] = x * image.width / width;
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* source = image.pixels.data() + (y * image.height / height) * image.width;
    std::uint8_t* target =
        scaled.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    for (int x = 0; x < width; ++x) target[x] = source[sourceX[static_cast<std::size_t>(x)]];
  }
  return scaled;
}

runtime::Result<void> saveScreenshot(const std::string& path, const runtime::VideoState& video) {
  return writeIndexedPng(path, runtime::renderScreen(video));
}

runtime::Result<void> saveSharingScreenshot(const std::string& path, const runtime::VideoState& video) {
  return writeIndexedPng(path, scaleNearest(runtime::renderScreen(video), kSharingWidth, kSharingHeight));
}

}  // namespace platform
