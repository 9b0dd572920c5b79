// PNG files through libpng, the writer of the native builds.

#include "images/indexed_png.h"

#include <png.h>

#include <vector>

#include "runtime/output/output_file.h"
#include "runtime/output/quote.h"

namespace chidon::images {
namespace {

// Owns libpng's write and info structures.
class PngWriter {
 public:
  // Either creation can return null, so ready() must be asked before the structures are used.
  PngWriter() {
    png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png_ != nullptr) info_ = png_create_info_struct(png_);
  }
  // A libpng error does not skip this: the jump lands in encode, which returns normally to the
  // owner of the writer.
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

// A failed write is not passed on to libpng, which goes on encoding; the caller learns of it from
// the result of the file's commit.
void writeToOutput(png_structp png, png_bytep bytes, png_size_t length) {
  static_cast<runtime::OutputFile*>(png_get_io_ptr(png))->write(bytes, length);
}

// The output is flushed by its commit.
void flushNothing(png_structp) {}

// libpng reports errors by longjmp; kept in a function of its own with nothing to destroy in its frame.
bool encode(PngWriter& writer, runtime::OutputFile& file, const runtime::IndexedImage& image,
            png_color* palette, int paletteSize, png_bytep* rows) {
  // Must come before the other libpng calls here, since an error in one of them jumps back to this
  // line, where setjmp then returns nonzero.
  if (setjmp(png_jmpbuf(writer.png())) != 0) return false;
  png_set_write_fn(writer.png(), &file, &writeToOutput, &flushNothing);
  png_set_IHDR(writer.png(), writer.info(), static_cast<png_uint_32>(image.width),
               static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(writer.png(), writer.info(), palette, paletteSize);
  // Writes out the header and palette set above, so both must be set by now, and the pixel rows
  // can only follow it.
  png_write_info(writer.png(), writer.info());
  png_write_image(writer.png(), rows);
  png_write_end(writer.png(), writer.info());
  return true;
}

}  // namespace

runtime::Result<void> writeIndexedPng(const std::string& path, const runtime::IndexedImage& image) {
  const std::vector<std::array<std::uint8_t, 3>> entries = pngPalette(image);
  // An empty palette also stands for a size of zero or less or a wrong pixel count, so past this
  // line the row pointers below stay inside pixels. No file has been opened yet.
  if (entries.empty()) return runtime::fail(runtime::escaped(path) + ": no image to save");
  std::vector<png_color> palette;
  for (const auto& [red, green, blue] : entries) palette.push_back(png_color{red, green, blue});
  const auto paletteSize = static_cast<int>(palette.size());

  std::vector<std::uint8_t> pixels = image.pixels;  // libpng wants writable rows
  std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
  for (int y = 0; y < image.height; ++y) rows[static_cast<std::size_t>(y)] = pixels.data() + y * image.width;

  runtime::Result<runtime::OutputFile> file = runtime::OutputFile::open(path);
  if (!file) return runtime::fail(file.error());
  // Declared after the file, so it is destroyed first, while the file that libpng writes to still
  // exists.
  PngWriter writer;
  if (!writer.ready() || !encode(writer, *file, image, palette.data(), paletteSize, rows.data())) {
    return runtime::fail(runtime::escaped(path) + ": the PNG could not be encoded");
  }
  return file->commit();
}

}  // namespace chidon::images
