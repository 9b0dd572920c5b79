// The video's GIF through giflib's encoder.

#include "images/gif_encoder.h"

#include <gif_lib.h>

#include <optional>

#include "runtime/output/output_file.h"
#include "runtime/output/quote.h"

namespace chidon::images {

// Part of the output record's type, so not of the anonymous namespace.
struct GifCloser {
  void operator()(GifFileType* gif) const {
    int error = 0;
    EGifCloseFile(gif, &error);
  }
};

namespace {

struct MapFreer {
  void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};
using ColourMap = std::unique_ptr<ColorMapObject, MapFreer>;

ColourMap colourMap(const GifColours& colours) {
  std::array<GifColorType, 256> entries{};
  for (std::size_t i = 0; i < entries.size(); ++i) {
    entries[i] = {static_cast<GifByteType>(colours[i] >> 16), static_cast<GifByteType>(colours[i] >> 8),
                  static_cast<GifByteType>(colours[i])};
  }
  return ColourMap(GifMakeMapObject(static_cast<int>(entries.size()), entries.data()));
}

int writeToFile(GifFileType* gif, const GifByteType* bytes, int length) {
  auto* file = static_cast<runtime::OutputFile*>(gif->UserData);
  file->write(bytes, static_cast<std::size_t>(length));
  return file->good() ? length : 0;
}

}  // namespace

struct GifEncoder::Output {
  std::string path;
  std::optional<runtime::OutputFile> file;
  std::unique_ptr<GifFileType, GifCloser> gif;  // writes into file, so it goes first
  std::string error;                            // why the file could not be begun
  bool good = false;
};

GifEncoder::GifEncoder(const std::string& path, int width, int height, const GifColours& colours)
    : output_(std::make_unique<Output>()) {
  output_->path = path;
  // Written through a file of our own: giflib would make the file for its owner alone.
  runtime::Result<runtime::OutputFile> file = runtime::OutputFile::open(path);
  if (!file) {
    output_->error = file.error();
    return;
  }
  output_->file.emplace(std::move(*file));
  int error = 0;
  output_->gif.reset(EGifOpen(&*output_->file, &writeToFile, &error));
  const ColourMap global = colourMap(colours);
  if (!output_->gif || !global) return;
  static constexpr GifByteType kApplication[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
  static constexpr GifByteType kLoopForever[] = {1, 0, 0};
  GifFileType* gif = output_->gif.get();
  EGifSetGifVersion(gif, true);
  output_->good = EGifPutScreenDesc(gif, width, height, 8, 0, global.get()) == GIF_OK &&
                  EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
                  EGifPutExtensionBlock(gif, sizeof kApplication, kApplication) == GIF_OK &&
                  EGifPutExtensionBlock(gif, sizeof kLoopForever, kLoopForever) == GIF_OK &&
                  EGifPutExtensionTrailer(gif) == GIF_OK;
}

GifEncoder::~GifEncoder() = default;

bool GifEncoder::good() const {
  return output_->good;
}

void GifEncoder::write(const GifFrame& frame) {
  if (!output_->good) return;
  GifFileType* gif = output_->gif.get();
  const ColourMap local = frame.colours ? colourMap(*frame.colours) : ColourMap();
  // giflib keeps a copy of the last local table, and forgets it without freeing it when a frame has none.
  if (!frame.colours && gif->Image.ColorMap != nullptr) {
    GifFreeMapObject(gif->Image.ColorMap);
    gif->Image.ColorMap = nullptr;
  }
  const GraphicsControlBlock control{DISPOSE_DO_NOT, false, frame.delayTicks,
                                     frame.transparent ? int{*frame.transparent} : NO_TRANSPARENT_COLOR};
  GifByteType extension[4];
  const std::size_t extensionSize = EGifGCBToExtension(&control, extension);
  bool good =
      (!frame.colours || local) &&
      EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(extensionSize), extension) == GIF_OK &&
      EGifPutImageDesc(gif, frame.left, frame.top, frame.width, frame.height, false, local.get()) == GIF_OK;
  std::vector<GifPixelType> row(static_cast<std::size_t>(frame.width));
  for (int y = 0; good && y < frame.height; ++y) {
    const std::size_t start = static_cast<std::size_t>(y) * row.size();
    for (std::size_t x = 0; x < row.size(); ++x) row[x] = frame.pixels[start + x];
    good = EGifPutLine(gif, row.data(), frame.width) == GIF_OK;
  }
  output_->good = good;
}

runtime::Result<void> GifEncoder::close() {
  if (!output_->file) return runtime::fail(output_->error);
  int error = 0;
  if (output_->gif && EGifCloseFile(output_->gif.release(), &error) != GIF_OK) output_->good = false;
  // A write that failed says why; a failure of giflib's own is the encoder's.
  if (!output_->good && output_->file->good())
    return runtime::fail(runtime::escaped(output_->path) + ": the GIF could not be encoded");
  return output_->file->commit();
}

}  // namespace chidon::images
