// PNG files where there is no zlib (the WebAssembly builds): the pixels go into deflate's stored blocks,
// uncompressed. The files are larger than libpng's, and every reader shows the same picture.

#include <array>
#include <cstdint>
#include <string>

#include "images/indexed_png.h"
#include "runtime/output/output_file.h"
#include "runtime/output/quote.h"

namespace chidon::images {
namespace {

// The length field of a stored block has 16 bits, so longer data must be split over several
// blocks.
constexpr std::size_t kStoredBlockBytes = 65535;  // the most a stored block holds

// Most significant byte first, as PNG and zlib's checksum want it: 0x01020304 becomes the bytes 01
// 02 03 04.
void appendBigEndian(std::string& bytes, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((value >> shift) & 0xFF);
}

// The table is built once, on the first call, and holds the effect of eight bit steps for each
// byte value, so the loop over the data takes one lookup per byte.
std::uint32_t crc32(std::string_view bytes) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const char b : bytes) crc = table[(crc ^ static_cast<unsigned char>(b)) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

// Both sums are reduced at every byte, so neither can overflow 32 bits. The single byte 97 gives a
// = 98 and b = 98, hence 0x00620062.
std::uint32_t adler32(std::string_view bytes) {
  constexpr std::uint32_t kModulus = 65521;
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (const char c : bytes) {
    // Without the cast, a byte above 0x7F would count as negative where char is signed.
    a = (a + static_cast<unsigned char>(c)) % kModulus;
    b = (b + a) % kModulus;
  }
  return (b << 16) | a;
}

void appendChunk(std::string& png, std::string_view type, std::string_view data) {
  appendBigEndian(png, static_cast<std::uint32_t>(data.size()));
  // The CRC covers the type and the data but not the length, so the two are joined first.
  std::string typed(type);
  typed += data;
  png += typed;
  appendBigEndian(png, crc32(typed));
}

// A zlib stream of stored blocks.
std::string storedZlib(std::string_view raw) {
  std::string stream = "\x78\x01";
  std::size_t offset = 0;
  // A do loop, because empty input still needs one block marked as last. 70000 bytes give a block
  // of 65535 and a last one of 4465.
  do {
    const std::size_t length = std::min(kStoredBlockBytes, raw.size() - offset);
    const bool last = offset + length == raw.size();
    stream += static_cast<char>(last ? 1 : 0);
    stream += static_cast<char>(length & 0xFF);
    stream += static_cast<char>(length >> 8);
    stream += static_cast<char>(~length & 0xFF);
    stream += static_cast<char>((~length >> 8) & 0xFF);
    stream += raw.substr(offset, length);
    offset += length;
  } while (offset < raw.size());
  // The checksum is taken over the raw bytes, without the block headers.
  appendBigEndian(stream, adler32(raw));
  return stream;
}

}  // namespace

runtime::Result<void> writeIndexedPng(const std::string& path, const runtime::IndexedImage& image) {
  const std::vector<std::array<std::uint8_t, 3>> entries = pngPalette(image);
  if (entries.empty()) return runtime::fail(runtime::escaped(path) + ": no image to save");
  std::string header;
  appendBigEndian(header, static_cast<std::uint32_t>(image.width));
  appendBigEndian(header, static_cast<std::uint32_t>(image.height));
  // The length 5 is given because the literal holds zero bytes, where a plain conversion would
  // stop.
  header += std::string("\x08\x03\x00\x00\x00", 5);  // 8 bits, indexed, deflate, no filter, no interlace

  std::string palette;
  for (const auto& entry : entries) palette.append(entry.begin(), entry.end());

  std::string raw;  // each row after its filter byte, 0: none
  const auto width = static_cast<std::size_t>(image.width);
  for (std::size_t row = 0; row < static_cast<std::size_t>(image.height); ++row) {
    raw += '\0';
    raw.append(reinterpret_cast<const char*>(image.pixels.data() + row * width), width);
  }

  std::string png = "\x89PNG\r\n\x1a\n";
  appendChunk(png, "IHDR", header);
  appendChunk(png, "PLTE", palette);
  appendChunk(png, "IDAT", storedZlib(raw));
  appendChunk(png, "IEND", {});

  return runtime::writeOutputFile(path, png);
}

}  // namespace chidon::images
