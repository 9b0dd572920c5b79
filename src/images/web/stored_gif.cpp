#include "images/web/stored_gif.h"

#include <algorithm>
#include <cstdint>

namespace chidon::images::web {
namespace {

constexpr int kCodeBits = 9;  // 8-bit pixels: codes 0..255, clear 256, end 257
constexpr unsigned kClear = 256;
constexpr unsigned kEnd = 257;
// After a clear every code but the first adds an entry from 258 on, and the codes grow to ten bits when
// the entries reach 512: 254 pixels after each clear keep them at nine.
constexpr std::size_t kPixelsPerClear = 254;
constexpr std::size_t kLongestSubBlock = 255;

void appendLittleEndian16(std::string& bytes, int value) {
  bytes += static_cast<char>(value & 0xFF);
  bytes += static_cast<char>((value >> 8) & 0xFF);
}

void appendColours(std::string& bytes, const GifColours& colours) {
  for (const std::uint32_t colour : colours) {
    bytes += static_cast<char>((colour >> 16) & 0xFF);
    bytes += static_cast<char>((colour >> 8) & 0xFF);
    bytes += static_cast<char>(colour & 0xFF);
  }
}

// Codes packed lowest bit first.
class CodeStream {
 public:
  void put(unsigned code) {
    bits_ |= static_cast<std::uint32_t>(code) << count_;
    count_ += kCodeBits;
    while (count_ >= 8) {
      bytes_ += static_cast<char>(bits_ & 0xFF);
      bits_ >>= 8;
      count_ -= 8;
    }
  }
  std::string done() {
    if (count_ > 0) bytes_ += static_cast<char>(bits_ & 0xFF);
    return bytes_;
  }

 private:
  std::string bytes_;
  std::uint32_t bits_ = 0;
  int count_ = 0;
};

}  // namespace

std::string storedGifStart(int width, int height, const GifColours& colours) {
  std::string bytes = "GIF89a";
  appendLittleEndian16(bytes, width);
  appendLittleEndian16(bytes, height);
  bytes += static_cast<char>(0xF7);  // a global table of 256 colours, 8 bits a component
  bytes += '\0';                     // background colour
  bytes += '\0';                     // no aspect ratio
  appendColours(bytes, colours);
  bytes += std::string("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
  return bytes;
}

std::string storedGifFrame(const GifFrame& frame) {
  std::string bytes = "\x21\xF9\x04";
  // Left in place (disposal 1), with a transparent index when there is one.
  bytes += static_cast<char>((1 << 2) | (frame.transparent ? 1 : 0));
  appendLittleEndian16(bytes, frame.delayTicks);
  bytes += static_cast<char>(frame.transparent.value_or(0));
  bytes += '\0';
  bytes += ',';
  appendLittleEndian16(bytes, frame.left);
  appendLittleEndian16(bytes, frame.top);
  appendLittleEndian16(bytes, frame.width);
  appendLittleEndian16(bytes, frame.height);
  bytes += static_cast<char>(frame.colours ? 0x87 : 0);  // a local table of 256 colours, or none
  if (frame.colours) appendColours(bytes, *frame.colours);

  CodeStream codes;
  for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
    if (i % kPixelsPerClear == 0) codes.put(kClear);
    codes.put(frame.pixels[i]);
  }
  codes.put(kEnd);
  const std::string data = codes.done();
  bytes += static_cast<char>(kCodeBits - 1);  // the codes' starting size less one
  for (std::size_t offset = 0; offset < data.size(); offset += kLongestSubBlock) {
    const std::size_t length = std::min(kLongestSubBlock, data.size() - offset);
    bytes += static_cast<char>(length);
    bytes += data.substr(offset, length);
  }
  bytes += '\0';
  return bytes;
}

}  // namespace chidon::images::web
