// The video's GIF in the WebAssembly builds, which have no giflib: the frames stored as they are.

#include <optional>

#include "images/gif_encoder.h"
#include "images/web/stored_gif.h"
#include "runtime/output/output_file.h"

namespace chidon::images {

// An empty file means that opening failed, and error then holds the reason; later failures are
// kept by the file itself.
struct GifEncoder::Output {
  std::optional<runtime::OutputFile> file;
  std::string error;
  bool good() const { return file && file->good(); }
  void put(const std::string& bytes) {
    // Once a write has failed the later bytes are dropped, so frames can be written without asking
    // good() each time.
    if (good()) file->write(bytes);
  }
};

GifEncoder::GifEncoder(const std::string& path, int width, int height, const GifColours& colours)
    : output_(std::make_unique<Output>()) {
  runtime::Result<runtime::OutputFile> file = runtime::OutputFile::open(path);
  if (!file) {
    output_->error = file.error();
    return;
  }
  output_->file.emplace(std::move(*file));
  // The screen size and global colours have to stand before the first frame.
  output_->put(web::storedGifStart(width, height, colours));
}

GifEncoder::~GifEncoder() = default;

bool GifEncoder::good() const {
  return output_->good();
}

void GifEncoder::write(const GifFrame& frame) {
  output_->put(web::storedGifFrame(frame));
}

runtime::Result<void> GifEncoder::close() {
  if (!output_->file) return runtime::fail(output_->error);
  // The trailer ends the GIF, so no frame may be written after it. If an earlier write failed it
  // is left out, and commit gives the result.
  output_->put(std::string(1, web::kGifTrailer));
  return output_->file->commit();
}

}  // namespace chidon::images
