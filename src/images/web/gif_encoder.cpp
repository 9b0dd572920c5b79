// The video's GIF in the WebAssembly builds, which have no giflib: the frames stored as they are.

#include <fstream>

#include "images/gif_encoder.h"
#include "images/web/stored_gif.h"

namespace chidon::images {

struct GifEncoder::Output {
  std::ofstream file;
  bool good = false;
  void put(const std::string& bytes) {
    if (!good) return;
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    good = static_cast<bool>(file);
  }
};

GifEncoder::GifEncoder(const std::string& path, int width, int height, const GifColours& colours)
    : output_(std::make_unique<Output>()) {
  output_->file.open(path, std::ios::binary | std::ios::trunc);
  output_->good = static_cast<bool>(output_->file);
  output_->put(web::storedGifStart(width, height, colours));
}

GifEncoder::~GifEncoder() = default;

bool GifEncoder::good() const {
  return output_->good;
}

void GifEncoder::write(const GifFrame& frame) {
  output_->put(web::storedGifFrame(frame));
}

bool GifEncoder::close() {
  output_->put(std::string(1, web::kGifTrailer));
  output_->file.close();
  return output_->good && static_cast<bool>(output_->file);
}

}  // namespace chidon::images
