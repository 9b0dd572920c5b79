/*
 * Encodes a canvas as a GIF or PNG through giflib or libpng, or its palette as text. The two
 * encoders do not open the file themselves: callbacks pass their bytes to a runtime::OutputFile,
 * which also remembers whether a write failed. Each image writer encodes everything first, then
 * releases the library's structures, and calls commit() last, or returns the encoder's failure
 * without committing.
 */
#include "picgen/image_files.h"

#include <gif_lib.h>
#include <png.h>

#include <vector>

#include "runtime/output/output_file.h"
#include "runtime/output/quote.h"

namespace chidon::picgen {

namespace {

// A count below length is how giflib learns that the write failed.
int writeGifBytes(GifFileType* gif, const GifByteType* bytes, int length) {
  auto* file = static_cast<runtime::OutputFile*>(gif->UserData);
  file->write(bytes, static_cast<std::size_t>(length));
  return file->good() ? length : 0;
}

// This callback has no result to return, so a failed write shows only in the file's own state,
// which writePng consults through good() and commit().
void writePngBytes(png_structp png, png_bytep bytes, png_size_t length) {
  static_cast<runtime::OutputFile*>(png_get_io_ptr(png))->write(bytes, length);
}

// The output is flushed by its commit.
void flushNothing(png_structp) {}

// libpng reports errors by longjmp; kept in a function of its own with nothing to destroy in its frame.
bool encodePng(png_structp png, png_infop info, const Canvas& canvas, runtime::OutputFile& file,
               std::vector<png_byte>& row) {
  // A libpng error in any call below comes back to this point with a nonzero value, so it must
  // stay ahead of them.
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  png_set_write_fn(png, &file, &writePngBytes, &flushNothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(canvas.width()), static_cast<png_uint_32>(canvas.height()),
               8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      // The loops stay inside the canvas, so at() gives 0 to 255 here and never its -1.
      const Rgb& c = canvas.palette()[static_cast<std::size_t>(canvas.at(x, y))];
      row[static_cast<std::size_t>(x) * 3] = c.red;
      row[static_cast<std::size_t>(x) * 3 + 1] = c.green;
      row[static_cast<std::size_t>(x) * 3 + 2] = c.blue;
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  return true;
}

// giflib has no text for some of its codes.
std::string gifError(int code) {
  const char* text = GifErrorString(code);
  return text != nullptr ? text : "giflib error " + std::to_string(code);
}

}  // namespace

runtime::Result<void> writeGif(const Canvas& canvas, const std::filesystem::path& path) {
  const auto unwritten = [&](int code) {
    return runtime::fail(runtime::escaped(path.string()) + ": cannot be written (" + gifError(code) + ")");
  };
  // Written through a file of our own: giflib would make the file for its owner alone.
  runtime::Result<runtime::OutputFile> file = runtime::OutputFile::open(path.string());
  if (!file) return runtime::fail(file.error());
  int status = 0;
  GifFileType* gif = EGifOpen(&*file, &writeGifBytes, &status);
  if (gif == nullptr) return unwritten(status);
  std::vector<GifColorType> colours;
  for (const Rgb& c : canvas.palette()) colours.push_back({c.red, c.green, c.blue});
  ColorMapObject* map = GifMakeMapObject(256, colours.data());
  // False selects GIF87a.
  EGifSetGifVersion(gif, false);
  // The null is the local colour map: the image uses the global one. The chain stops at the first
  // failure, which leaves that failure's code in gif->Error.
  bool ok = map != nullptr && EGifPutScreenDesc(gif, canvas.width(), canvas.height(), 8, 0, map) == GIF_OK &&
            EGifPutImageDesc(gif, 0, 0, canvas.width(), canvas.height(), false, nullptr) == GIF_OK;
  std::vector<GifPixelType> row(static_cast<std::size_t>(canvas.width()));
  for (int y = 0; ok && y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x)
      row[static_cast<std::size_t>(x)] = static_cast<GifPixelType>(canvas.at(x, y));
    ok = EGifPutLine(gif, row.data(), canvas.width()) == GIF_OK;
  }
  runtime::Result<void> written;
  // Read before the close below, which frees gif.
  if (!ok) written = unwritten(gif->Error);
  // giflib works from its own copy of the map, so this one is ours to free.
  GifFreeMapObject(map);
  // Closed even after a failure, to release gif; an error from closing is kept only if none came
  // before it.
  if (EGifCloseFile(gif, &status) != GIF_OK && ok) written = unwritten(status);
  // A write that failed says why, in the file's own words.
  if (!file->good()) return file->commit();
  if (!written) return written;
  return file->commit();
}

// Each 8-bit part becomes 0 to 63, so 255 gives 63. The 768 values fill exactly 48 lines, so the
// text ends with a line end and not a comma.
std::string paletteText(const Canvas& canvas) {
  // Sixteen values a line, so the file stays readable.
  std::string text;
  int count = 0;
  for (const Rgb& c : canvas.palette()) {
    for (const int value : {c.red / 4, c.green / 4, c.blue / 4}) {
      text += std::to_string(value);
      text += ++count % 16 == 0 ? "\r\n" : ",";
    }
  }
  return text;
}

runtime::Result<void> writePalette(const Canvas& canvas, const std::filesystem::path& path) {
  return runtime::writeOutputFile(path.string(), paletteText(canvas));
}

runtime::Result<void> writePng(const Canvas& canvas, const std::filesystem::path& path) {
  runtime::Result<runtime::OutputFile> file = runtime::OutputFile::open(path.string());
  if (!file) return runtime::fail(file.error());
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  // Allocated here and not in encodePng, where a longjmp could skip its destructor.
  std::vector<png_byte> row(static_cast<std::size_t>(canvas.width()) * 3);
  const bool encoded = info != nullptr && encodePng(png, info, canvas, *file, row);
  png_destroy_write_struct(&png, &info);
  // If the file itself failed, commit() below gives the reason instead of this general message.
  if (!encoded && file->good())
    return runtime::fail(runtime::escaped(path.string()) + ": the PNG could not be encoded");
  return file->commit();
}

}  // namespace chidon::picgen
