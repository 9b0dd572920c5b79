#include "picgen/image_files.h"

#include <gif_lib.h>
#include <png.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <vector>

namespace chidon::picgen {

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// giflib has no text for some of its codes.
std::string gifError(int code) {
  const char* text = GifErrorString(code);
  return text != nullptr ? text : "giflib error " + std::to_string(code);
}

}  // namespace

runtime::Result<void> writeGif(const Canvas& canvas, const std::filesystem::path& path) {
  const auto unwritten = [&](int code) {
    return runtime::fail(path.string() + ": cannot be written (" + gifError(code) + ")");
  };
  int status = 0;
  GifFileType* gif = EGifOpenFileName(path.c_str(), false, &status);
  if (gif == nullptr) return unwritten(status);
  std::vector<GifColorType> colours;
  for (const Rgb& c : canvas.palette()) colours.push_back({c.red, c.green, c.blue});
  ColorMapObject* map = GifMakeMapObject(256, colours.data());
  EGifSetGifVersion(gif, false);
  bool ok = map != nullptr && EGifPutScreenDesc(gif, canvas.width(), canvas.height(), 8, 0, map) == GIF_OK &&
            EGifPutImageDesc(gif, 0, 0, canvas.width(), canvas.height(), false, nullptr) == GIF_OK;
  std::vector<GifPixelType> row(static_cast<std::size_t>(canvas.width()));
  for (int y = 0; ok && y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x)
      row[static_cast<std::size_t>(x)] = static_cast<GifPixelType>(canvas.at(x, y));
    ok = EGifPutLine(gif, row.data(), canvas.width()) == GIF_OK;
  }
  runtime::Result<void> written;
  if (!ok) written = unwritten(gif->Error);
  GifFreeMapObject(map);
  if (EGifCloseFile(gif, &status) != GIF_OK && ok) written = unwritten(status);
  // giflib creates the file for its owner alone; a picture is for everyone to read.
  std::error_code ignored;
  std::filesystem::permissions(path,
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                   std::filesystem::perms::group_read | std::filesystem::perms::others_read,
                               ignored);
  return written;
}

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
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << paletteText(canvas);
  out.close();
  if (!out) return runtime::fail(path.string() + ": cannot be written");
  return {};
}

runtime::Result<void> writePng(const Canvas& canvas, const std::filesystem::path& path) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) return runtime::fail(path.string() + ": cannot be written");
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return runtime::fail(path.string() + ": cannot be written");
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(canvas.width()), static_cast<png_uint_32>(canvas.height()),
               8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<png_byte> row(static_cast<std::size_t>(canvas.width()) * 3);
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      const Rgb& c = canvas.palette()[static_cast<std::size_t>(canvas.at(x, y))];
      row[static_cast<std::size_t>(x) * 3] = c.red;
      row[static_cast<std::size_t>(x) * 3 + 1] = c.green;
      row[static_cast<std::size_t>(x) * 3 + 2] = c.blue;
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return {};
}

}  // namespace chidon::picgen
