/*
 * Decodes a GIF one byte, one code and one pixel at a time into a copy of a background screen.
 * load checks the blocks before the image and sets the placement, then decode turns codes into
 * pixels that putPixel and nextRow place. They all work on one Model, which holds the read
 * position, the bit buffer and the 16-bit drawing cursor. A refusal is thrown from wherever it is
 * found and caught in referenceLoad, so the pixels drawn before it stay in the result.
 */
#include "reference_loader.h"

#include <array>
#include <cstdint>

namespace chidon::fixtures {
namespace {

// A refusal or a read past the end: the problem of the report.
struct Refused {
  std::string problem;
};

// Keeps positions in 16-bit words: 65500 becomes -36, and 32767 + 1 becomes -32768.
std::int16_t wrap16(int value) {
  return static_cast<std::int16_t>(value);
}

class ByteSource {
 public:
  explicit ByteSource(const Bytes& bytes) : bytes_(bytes) {}
  int byte() {
    if (at_ >= bytes_.size()) throw Refused{"ends too soon"};
    return bytes_[at_++];
  }
  std::int16_t word() {
    // Read in a statement of its own because the operands of | have no fixed order, and the low
    // byte comes first in the file.
    const int low = byte();
    return wrap16(low | (byte() << 8));
  }
  // at_ never passes the size, so the unsigned subtraction cannot wrap.
  bool has(int count) const { return bytes_.size() - at_ >= static_cast<std::size_t>(count); }

 private:
  const Bytes& bytes_;
  std::size_t at_ = 0;
};

struct Model {
  ByteSource in;
  Screen64k& screen;
  // Placement.
  std::int16_t left = 0, top = 0, right = 0, bottom = 0, x = 0, y = 0, pass = 0, rowStep = 8;
  bool interlaced = false, stopped = false;
  int rowsLeft = 0;
  // Image data.
  int blockLeft = 0, bitsLeft = 0, lastByte = 0;
};

int dataByte(Model& m) {
  if (m.blockLeft == 0) {
    m.blockLeft = m.in.byte();
    if (m.blockLeft == 0) throw Refused{"picture data ends too soon"};
    // A sub-block is read whole: one that the file cuts short is short at its first byte.
    if (!m.in.has(m.blockLeft)) throw Refused{"ends too soon"};
  }
  --m.blockLeft;
  return m.in.byte();
}

// Codes are packed low bits first and may span bytes. With width 9, 8 bits left of 0x04 and then a
// byte 0x01, the code is 0x104 = 260, and 7 bits of 0x01 remain for the next call.
int readCode(Model& m, int width) {
  if (m.bitsLeft == 0) {
    m.lastByte = dataByte(m);
    m.bitsLeft = 8;
  }
  int bits = m.lastByte >> (8 - m.bitsLeft);
  while (m.bitsLeft < width) {
    m.lastByte = dataByte(m);
    bits |= m.lastByte << m.bitsLeft;
    m.bitsLeft += 8;
  }
  m.bitsLeft -= width;
  return bits & ((1 << width) - 1);
}

void nextRow(Model& m) {
  if (m.rowsLeft > 0) --m.rowsLeft;
  if (!m.interlaced) {
    m.y = wrap16(m.y + 1);
  } else {
    m.y = wrap16(m.y + m.rowStep);
    // Passes without a row inside the image are passed over.
    constexpr std::array<int, 3> kStart{4, 2, 1}, kStep{8, 4, 2};
    // With top 0 and height 3, row 0 is followed by y 8, then by 4, still outside, then by 2;
    // after that 6 leads to 1. Pass 4 means no starts are left, which ends the loop.
    while (m.y >= m.bottom && m.pass < 4) {
      if (m.pass < 3) {
        const auto pass = static_cast<std::size_t>(m.pass);
        m.y = wrap16(m.top + kStart[pass]);
        m.rowStep = static_cast<std::int16_t>(kStep[pass]);
      }
      ++m.pass;
    }
  }
  m.x = m.left;
  if (m.y > 199) m.stopped = true;
}

// Pixels off the screen or beyond the last row are not stored but still move the cursor. The row
// ends when x equals right, so with left -36 and width 100 it runs unseen to -1 and ends at 64.
void putPixel(Model& m, int value) {
  if (m.x >= 0 && m.x < 320 && m.y >= 0 && m.y <= 199 && m.rowsLeft > 0) {
    m.screen[static_cast<std::size_t>(m.y * 320 + m.x)] = static_cast<std::uint8_t>(value);
  }
  m.x = wrap16(m.x + 1);
  if (m.x == m.right) nextRow(m);
}

void decode(Model& m, int minimumCodeSize) {
  const int clear = 1 << minimumCodeSize, end = clear + 1, firstFree = clear + 2;
  std::array<int, 4096> prefix{}, suffix{};
  std::vector<int> stack;
  int next = firstFree, width = minimumCodeSize + 1, oldCode = 0, firstPixel = 0;
  for (;;) {
    int code = readCode(m, width);
    if (code == end) return;
    if (code == clear) {
      while (code == clear) {
        next = firstFree;
        width = minimumCodeSize + 1;
        code = readCode(m, width);
      }
      // The first code after a clear must be a plain pixel, since the table is empty. Anything
      // else ends the picture without a problem being reported.
      if (code == end || code >= firstFree) return;
      oldCode = firstPixel = code;
      putPixel(m, code);
    } else {
      if (code > next) return;
      stack.clear();
      int current = code;
      // The code names the entry about to be made: the previous string followed by its own first
      // pixel. At code size 2, the codes 4 (clear), 1, 6 draw 1 and then 1, 1.
      if (code == next) {
        stack.push_back(firstPixel);
        current = oldCode;
      }
      // An entry's prefix is a smaller code than the entry itself, so the walk ends at a plain
      // pixel. It meets the string backwards, hence the stack.
      while (current >= firstFree) {
        const auto entry = static_cast<std::size_t>(current);
        stack.push_back(suffix[entry]);
        current = prefix[entry];
      }
      firstPixel = current;
      putPixel(m, firstPixel);
      while (!stack.empty()) {
        putPixel(m, stack.back());
        stack.pop_back();
      }
      if (next < 4096) {
        const auto entry = static_cast<std::size_t>(next);
        prefix[entry] = oldCode;
        suffix[entry] = firstPixel;
        ++next;
        // Codes widen once next no longer fits: at 512 from 9 bits to 10. They stay at 12 when the
        // table is full.
        if (next > (1 << width) - 1 && width < 12) ++width;
      }
      oldCode = code;
    }
    if (m.stopped) return;
  }
}

void load(Model& m) {
  for (int i = 0; i < 10; ++i) m.in.byte();  // signature, version, logical screen size
  const int packed = m.in.byte();
  m.in.byte();
  if (m.in.byte() != 0) throw Refused{"Bad screen descriptor."};
  if ((packed & 128) != 0) {
    // Three bytes a colour: a size field of 7 skips 3 << 8 = 768 bytes.
    for (int i = 0; i < 3 << ((packed & 7) + 1); ++i) m.in.byte();
  }
  for (int kind = m.in.byte(); kind != 0x2C; kind = m.in.byte()) {
    if (kind != 0x21) throw Refused{"Unknown extension type."};
    m.in.byte();
    for (int length = m.in.byte(); length != 0; length = m.in.byte()) {
      for (int i = 0; i < length; ++i) m.in.byte();
    }
  }
  m.left = m.in.word();
  m.top = m.in.word();
  const std::int16_t width = m.in.word(), height = m.in.word();
  const int imagePacked = m.in.byte();
  if ((imagePacked & 128) != 0) throw Refused{"Can't handle local colormaps."};
  const int minimumCodeSize = m.in.byte();
  // Tested only after the code size has been read, so a file cut off before that byte is reported
  // as ending too soon.
  if (width == 0 || height == 0) throw Refused{"picture has a width or height of 0"};
  if (minimumCodeSize > 11) throw Refused{"picture code size above 11 bits"};
  m.right = wrap16(m.left + width);
  m.bottom = wrap16(m.top + height);
  m.interlaced = (imagePacked & 64) != 0;
  // The height counts rows unsigned: 65535 is -1 as a 16-bit word but still allows 65535 rows.
  m.rowsLeft = static_cast<std::uint16_t>(height);
  m.x = m.left;
  m.y = m.top;
  decode(m, minimumCodeSize);
}

}  // namespace

ReferenceResult referenceLoad(const Bytes& file, const Screen64k& background) {
  ReferenceResult result;
  result.screen = background;
  Model model{ByteSource(file), result.screen};
  try {
    load(model);
  } catch (const Refused& refused) {
    result.problem = refused.problem;
  }
  return result;
}

}  // namespace chidon::fixtures
