#include "picture_inputs.h"

#include <gif_lib.h>
#include <stb_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <stdexcept>

#include "fixtures/gif_codes.h"
#include "pictures/gif_loader.h"

namespace chidon::bench {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;

fixtures::Picture greyPicture(int width, int height) {
  fixtures::Picture picture;
  picture.width = width;
  picture.height = height;
  picture.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int i = 0; i < 256; ++i) {
    const auto v = static_cast<std::uint8_t>(i);
    picture.colours.push_back({v, v, static_cast<std::uint8_t>(255 - i)});
  }
  return picture;
}

fixtures::Picture noise(int colours) {
  fixtures::Picture picture = greyPicture(kWidth, kHeight);
  std::mt19937 random(12345);
  for (auto& p : picture.pixels) p = static_cast<std::uint8_t>(random() % static_cast<unsigned>(colours));
  return picture;
}

// Rings round the middle, with a little grain: smooth runs of a few pixels, like a photograph's.
fixtures::Picture rings() {
  fixtures::Picture picture = greyPicture(kWidth, kHeight);
  std::mt19937 random(777);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const double r = std::hypot(x - 160.0, (y - 100.0) * 1.2);
      const int grain = static_cast<int>(random() % 3);
      picture.pixels[static_cast<std::size_t>(y * kWidth + x)] =
          static_cast<std::uint8_t>((static_cast<int>(r / 3) + grain) % 64);
    }
  }
  picture.interlaced = true;
  return picture;
}

// A sky, a ground, a sun and a few boxes, each of one colour.
fixtures::Picture flatAreas() {
  fixtures::Picture picture = greyPicture(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      std::uint8_t colour = y < 120 ? 20 : 90;
      if (std::hypot(x - 250.0, y - 50.0) < 30) colour = 200;
      for (int box = 0; box < 4; ++box) {
        if (x >= 20 + 60 * box && x < 60 + 60 * box && y >= 100 - 15 * box && y < 160) colour = 120 + box;
      }
      picture.pixels[static_cast<std::size_t>(y * kWidth + x)] = colour;
    }
  }
  return picture;
}

// Diagonal bands and rings over the whole picture, with some grain.
fixtures::Picture large() {
  fixtures::Picture picture = greyPicture(1920, 1080);
  std::mt19937 random(4242);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const int band = (x + y) / 24 % 16;
      const int ring = static_cast<int>(std::hypot(x - 960.0, y - 540.0) / 40) % 8;
      const int grain = random() % 16 == 0 ? 1 : 0;
      picture.pixels[static_cast<std::size_t>(y) * 1920 + static_cast<std::size_t>(x)] =
          static_cast<std::uint8_t>(16 * ring + band + grain);
    }
  }
  return picture;
}

void writeBytes(const std::string& path, const fixtures::Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error(path + ": cannot be written");
}

constexpr int kMegabyte = 1 << 20;

// Clear and a literal, a bit each (minimum code size 0), over and over: the most codes a byte can hold,
// under a header far above the screen.
fixtures::Bytes oneBitCodes() {
  fixtures::TableCodes codes(0);
  for (int i = 0; i < 4 * kMegabyte; ++i) {
    codes.clear();
    codes.put(0);
  }
  // One more literal makes an entry, and the codes two bits wide, wide enough for the end code.
  codes.put(0);
  return fixtures::handMadeGif(1, 0, 0x8000, 65535, 65535, 0, codes.subBlocks());
}

// The image data in sub-blocks of one byte each, the longest string's 12-bit codes in them.
fixtures::Bytes tinySubBlocks() {
  fixtures::Bytes hostile = fixtures::hostilePicture(kMegabyte / 2);
  // Header, 2-entry colour table and descriptor with the minimum code size: 13 + 6 + 11 bytes.
  constexpr std::size_t kDataStart = 30;
  fixtures::Bytes data;
  for (std::size_t at = kDataStart; at < hostile.size() - 2;) {
    const std::size_t length = hostile[at++];
    for (std::size_t i = 0; i < length; ++i) {
      data.push_back(1);
      data.push_back(hostile[at++]);
    }
  }
  data.push_back(0);
  return fixtures::handMadeGif(1, 0, 0x8000, 65535, 65535, 1, data);
}

// A megabyte of one-byte extension sub-blocks before a small image.
fixtures::Bytes longExtension() {
  fixtures::TableCodes codes(2);
  codes.clear();
  codes.put(1);
  fixtures::Bytes image = fixtures::handMadeGif(2, 0, 0, 1, 1, 2, codes.subBlocks());
  fixtures::Bytes extension{0x21, 0xFE};
  for (int i = 0; i < kMegabyte / 2; ++i) extension.insert(extension.end(), {1, 'x'});
  extension.push_back(0);
  // The image descriptor follows the 13-byte header and its 4-entry colour table.
  image.insert(image.begin() + 13 + 12, extension.begin(), extension.end());
  return image;
}

std::int64_t fileSize(const std::string& path) {
  return static_cast<std::int64_t>(std::filesystem::file_size(path));
}

}  // namespace

std::vector<PictureInput> makePictureInputs(const fixtures::TempDir& dir, bool hostile) {
  std::vector<PictureInput> inputs;
  for (const char* stem : {"vemko", "changerb", "map"}) {
    const std::string path = std::string(CHIDON_DATA_DIR) + "/" + stem + ".gif";
    inputs.push_back({std::string(stem) + ".gif", path, true, false, true, kWidth * kHeight, fileSize(path)});
  }
  const std::pair<const char*, fixtures::Picture> made[] = {
      {"noise, 24 colours", noise(24)}, {"noise, 256 colours", noise(256)},
      {"interlaced rings", rings()},    {"large flat areas", flatAreas()},
      {"1920x1080", large()},
  };
  int index = 0;
  for (const auto& [name, picture] : made) {
    const std::string path = dir.file("made" + std::to_string(index++) + ".gif");
    fixtures::writeGif(path, picture);
    const bool fits = picture.width <= kWidth && picture.height <= kHeight;
    inputs.push_back({name, path, false, false, fits,
                      std::int64_t{picture.width} * std::min(picture.height, kHeight), fileSize(path)});
  }
  if (!hostile) return inputs;
  const std::pair<const char*, fixtures::Bytes> hostileFiles[] = {
      {"hostile: 65535 square far above the screen, the longest string", fixtures::hostilePicture(kMegabyte)},
      {"hostile: rows of one pixel from far above the screen", fixtures::hostilePicture(kMegabyte / 16, 1)},
      {"hostile: one-bit clear and literal codes", oneBitCodes()},
      {"hostile: one-byte sub-blocks", tinySubBlocks()},
      {"hostile: a megabyte of one-byte extension blocks", longExtension()},
  };
  for (const auto& [name, bytes] : hostileFiles) {
    const std::string path = dir.file("hostile" + std::to_string(index++) + ".gif");
    writeBytes(path, bytes);
    inputs.push_back({name, path, false, true, false, 0, fileSize(path)});
  }
  return inputs;
}

void drawWithOurs(const std::string& path) {
  showPicture(path);
}

namespace {

struct GifCloser {
  void operator()(GifFileType* gif) const {
    int error = 0;
    DGifCloseFile(gif, &error);
  }
};

// The rows of an image in the order the file holds them, while `row` says to go on.
template <typename Row>
void forEachRow(int height, bool interlaced, Row row) {
  constexpr std::array<int, 4> kFirst{0, 4, 2, 1};
  constexpr std::array<int, 4> kStep{8, 8, 4, 2};
  for (std::size_t pass = 0; pass < (interlaced ? 4U : 1U); ++pass) {
    for (int y = interlaced ? kFirst[pass] : 0; y < height; y += interlaced ? kStep[pass] : 1) {
      if (!row(y)) return;
    }
  }
}

// Copies a row of the image to where it lands on the screen; `bytes` bytes a pixel.
void copyRow(const std::uint8_t* from, int left, int width, int y, int bytes, std::uint8_t* screen) {
  if (y < 0 || y >= kHeight) return;
  const int first = std::max(0, -left);
  const int end = std::min(width, kWidth - left);
  if (first >= end) return;
  std::copy(from + first * bytes, from + end * bytes, screen + (y * kWidth + left + first) * bytes);
}

}  // namespace

bool drawWithGiflib(const std::string& path, PeerScreen& screen) {
  int error = 0;
  const std::unique_ptr<GifFileType, GifCloser> gif(DGifOpenFileName(path.c_str(), &error));
  if (!gif) return false;
  if (gif->SColorMap != nullptr) {
    for (int i = 0; i < gif->SColorMap->ColorCount; ++i) {
      const GifColorType& c = gif->SColorMap->Colors[i];
      std::copy_n(std::array<std::uint8_t, 3>{c.Red, c.Green, c.Blue}.begin(), 3,
                  screen.palette.begin() + 3 * i);
    }
  }
  for (;;) {
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif.get(), &type) != GIF_OK) return false;
    if (type == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* block = nullptr;
      if (DGifGetExtension(gif.get(), &code, &block) != GIF_OK) return false;
      while (block != nullptr) {
        if (DGifGetExtensionNext(gif.get(), &block) != GIF_OK) return false;
      }
      continue;
    }
    if (type != IMAGE_DESC_RECORD_TYPE || DGifGetImageDesc(gif.get()) != GIF_OK) return false;
    const GifImageDesc& image = gif->Image;
    bool good = true;
    forEachRow(image.Height, image.Interlace, [&](int row) {
      const int y = image.Top + row;
      good = DGifGetLine(gif.get(), screen.row.data(), image.Width) == GIF_OK;
      if (good) copyRow(screen.row.data(), image.Left, image.Width, y, 1, screen.indices.data());
      // Not interlaced, nothing after the screen's last row can land.
      return good && (image.Interlace || y < kHeight - 1);
    });
    return good;
  }
}

bool drawWithStb(const std::string& path, PeerScreen& screen) {
  int width = 0, height = 0, channels = 0;
  std::uint8_t* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
  if (pixels == nullptr) return false;
  for (int y = 0; y < std::min(height, kHeight); ++y)
    copyRow(pixels + 4 * y * width, 0, width, y, 4, screen.rgba.data());
  stbi_image_free(pixels);
  return true;
}

}  // namespace chidon::bench
