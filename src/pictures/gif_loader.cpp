// The game's own GIF reader: one image with an optional global colour table, LZW codes of variable
// width, interlace, drawn byte by byte into graphics memory. It reads the file strictly forward.

#include "pictures/gif_loader.h"

#include "files/data_files.h"
#include "runtime/binary_file.h"
#include "runtime/dac.h"
#include "runtime/program.h"
#include "runtime/screen.h"

namespace {

constexpr int kTableSize = 4096;  // LZW codes are at most 12 bits wide
using runtime::kScreenWidth;
constexpr int kLastRow = runtime::kScreenHeight - 1;
constexpr int kLargestMinimumCodeSize = 11;  // 12-bit codes at the start, the widest there are

// Everything one call works with; all zero at the start of a call, tables included.
struct GifDecodeState {
  std::int16_t colourCount = 0;
  bool hasColourTable = false;
  std::array<std::uint8_t, 3 * 256> colourTable{};
  std::int16_t left = 0, top = 0;
  std::int16_t right = 0, bottom = 0;  // first column and first row past the image
  bool interlaced = false;
  std::int16_t pass = 0;
  std::int16_t rowStep = 0;
  std::int16_t x = 0, y = 0;
  std::int32_t rowBase = 0;
  bool stopped = false;
  // Rows of the image not yet finished. Pixels are drawn only while some are left, so data that runs
  // on past the image's last row writes nothing outside the image.
  std::int32_t rowsLeft = 0;
  std::int16_t clearCode = 0;
  std::int16_t endCode = 0;
  std::int16_t firstFreeCode = 0;
  std::int16_t nextCode = 0;
  std::int16_t startCodeSize = 0;
  std::int16_t codeSize = 0;
  std::int16_t startMaxCode = 0;
  std::int16_t maxCode = 0;
  std::int16_t code = 0;
  std::int16_t curCode = 0;
  std::int16_t oldCode = 0;
  std::int16_t firstPixel = 0;
  std::int16_t stackTop = 0;
  std::array<std::int16_t, kTableSize> prefix{};
  std::array<std::int16_t, kTableSize> suffix{};
  std::array<std::int16_t, kTableSize> pixelStack{};
  std::int16_t lastByte = 0;
  std::int16_t bitsLeft = 0;
  std::int32_t bitBuffer = 0;
  std::array<std::uint8_t, 255> block{};
  std::int16_t blockSize = 0;
  std::int16_t blockPos = 0;  // counted from 1
  std::array<std::int16_t, 9> shiftDivisor{};
  std::array<std::int32_t, 12> bitWeight{};
};

// 16-bit arithmetic as the fields hold it: sums wrap round instead of overflowing.
std::int16_t add16(int a, int b) {
  return static_cast<std::int16_t>(a + b);
}

// The file being read and the decoder's state, for one call. Reports name the file as the runtime's
// own reports do.
struct GifLoad {
  BinaryFile file;
  GifDecodeState s;

  explicit GifLoad(const Text& name) : file(name) {}
};

std::uint8_t readByte(GifLoad& load) {
  return load.file.readByte();
}

void readHeader(GifLoad& load) {
  GifDecodeState& s = load.s;
  for (int i = 0; i < 6; ++i) readByte(load);  // signature and version: not compared
  load.file.readWord();                        // logical screen width, not used
  load.file.readWord();                        // logical screen height, not used
  const std::uint8_t packed = readByte(load);
  s.colourCount = static_cast<std::int16_t>(1 << ((packed & 7) + 1));
  s.hasColourTable = (packed & 128) != 0;
  readByte(load);  // background colour: the loader fills no background
  if (readByte(load) != 0) errorReport(load.file.name(), "Bad screen descriptor.");
  if (s.hasColourTable) load.file.read(std::span(s.colourTable.data(), 3 * s.colourCount));
}

void skipToImage(GifLoad& load) {
  std::array<std::uint8_t, 255> dropped{};
  for (;;) {
    const std::uint8_t kind = readByte(load);
    if (kind == 0x2C) return;
    if (kind != 0x21) errorReport(load.file.name(), "Unknown extension type.");
    readByte(load);  // the extension's label: every kind is skipped alike
    for (std::uint8_t length = readByte(load); length != 0; length = readByte(load)) {
      load.file.read(std::span(dropped.data(), length));
    }
  }
}

void readImageDescriptor(GifLoad& load) {
  GifDecodeState& s = load.s;
  s.left = load.file.readWord();
  s.top = load.file.readWord();
  const std::int16_t width = load.file.readWord();
  const std::int16_t height = load.file.readWord();
  s.right = add16(s.left, width);
  s.bottom = add16(s.top, height);
  const std::uint8_t packed = readByte(load);
  if ((packed & 128) != 0) errorReport(load.file.name(), "Can't handle local colormaps.");
  s.interlaced = (packed & 64) != 0;
  const std::uint8_t minimumCodeSize = readByte(load);

  // A width or height of 0 would make a row (or the image) never end; codes wider than 12 bits do not
  // fit the tables. Both come only from a broken file.
  if (width == 0 || height == 0) errorReport(load.file.name(), "picture has a width or height of 0");
  if (minimumCodeSize > kLargestMinimumCodeSize)
    errorReport(load.file.name(), "picture code size above 11 bits");
  // Words above 32767 wrap round as 16-bit values do, so the row length and the row count still come
  // out as the file's unsigned numbers.
  s.rowsLeft = static_cast<std::uint16_t>(height);

  const int m = minimumCodeSize;
  s.clearCode = static_cast<std::int16_t>(1 << m);
  s.endCode = add16(s.clearCode, 1);
  s.firstFreeCode = add16(s.clearCode, 2);
  s.nextCode = s.firstFreeCode;
  s.startCodeSize = static_cast<std::int16_t>(m + 1);
  s.codeSize = s.startCodeSize;
  s.startMaxCode = static_cast<std::int16_t>((1 << (m + 1)) - 1);
  s.maxCode = s.startMaxCode;
}

void setUp(GifDecodeState& s) {
  for (int i = 1; i <= 8; ++i) s.shiftDivisor[i] = static_cast<std::int16_t>(1 << (8 - i));
  for (int i = 0; i < 12; ++i) s.bitWeight[i] = std::int32_t{1} << i;
  s.bitsLeft = 0;
  s.blockSize = 0;
  s.blockPos = 1;
  s.x = s.left;
  s.y = s.top;
  s.rowBase = kScreenWidth * std::int32_t{s.top};
  s.pass = 0;
  s.rowStep = 8;
}

void sendColours(GifDecodeState& s) {
  if (!s.hasColourTable) return;
  Dac::setReadIndex(0);
  Dac::setWriteIndex(0);
  for (int i = 0; i < 3 * s.colourCount; ++i) Dac::writeData(static_cast<std::uint8_t>(s.colourTable[i] / 4));
}

std::int16_t nextDataByte(GifLoad& load) {
  GifDecodeState& s = load.s;
  if (s.blockPos > s.blockSize) {
    s.blockSize = readByte(load);
    // The terminator of the image data came before the end code.
    if (s.blockSize == 0) errorReport(load.file.name(), "picture data ends too soon");
    load.file.read(std::span(s.block.data(), static_cast<std::size_t>(s.blockSize)));
    s.blockPos = 1;
  }
  const std::int16_t byte = s.block[s.blockPos - 1];
  ++s.blockPos;
  return byte;
}

// The data's bits are taken least significant first.
void readCode(GifLoad& load) {
  GifDecodeState& s = load.s;
  if (s.bitsLeft == 0) {
    s.lastByte = nextDataByte(load);
    s.bitsLeft = 8;
  }
  s.bitBuffer = s.lastByte / s.shiftDivisor[s.bitsLeft];
  while (s.bitsLeft < s.codeSize) {
    s.lastByte = nextDataByte(load);
    s.bitBuffer |= s.lastByte * s.bitWeight[s.bitsLeft];
    s.bitsLeft += 8;
  }
  s.bitsLeft -= s.codeSize;
  s.code = static_cast<std::int16_t>(s.bitBuffer & s.maxCode);
}

void nextRow(GifDecodeState& s);

// Columns from 320 on are clipped at the right edge. Pixels on rows outside the screen, at negative
// columns, or after the image's last row have no place in graphics memory and are dropped.
void putPixel(GifDecodeState& s, std::int16_t value) {
  if (s.x < kScreenWidth && s.x >= 0 && s.y >= 0 && s.y <= kLastRow && s.rowsLeft > 0) {
    Screen::writeVideoByte(s.rowBase + s.x, static_cast<std::uint8_t>(value & 0xFF));
  }
  s.x = add16(s.x, 1);
  if (s.x == s.right) nextRow(s);
}

void nextRow(GifDecodeState& s) {
  if (s.rowsLeft > 0) --s.rowsLeft;
  if (!s.interlaced) {
    s.y = add16(s.y, 1);
  } else {
    s.y = add16(s.y, s.rowStep);
    // A pass whose first row lies below the image (images of fewer than 5 rows) is skipped, so that
    // nothing is drawn outside the image.
    while (s.y >= s.bottom && s.pass < 4) {
      ++s.pass;
      if (s.pass == 1) {
        s.y = add16(s.top, 4);
        s.rowStep = 8;
      } else if (s.pass == 2) {
        s.y = add16(s.top, 2);
        s.rowStep = 4;
      } else if (s.pass == 3) {
        s.y = add16(s.top, 1);
        s.rowStep = 2;
      }
    }
  }
  s.x = s.left;
  s.rowBase = kScreenWidth * std::int32_t{s.y};
  if (s.y > kLastRow) s.stopped = true;
}

// Chains longer than the stack (possible only in broken data) are cut off.
void push(GifDecodeState& s, std::int16_t value) {
  if (s.stackTop < kTableSize) s.pixelStack[s.stackTop++] = value;
}

void decode(GifLoad& load) {
  GifDecodeState& s = load.s;
  for (;;) {
    readCode(load);
    if (s.code == s.endCode) break;
    if (s.code == s.clearCode) {
      // Several clear codes in a row reset the table as often.
      while (s.code == s.clearCode) {
        s.nextCode = s.firstFreeCode;
        s.codeSize = s.startCodeSize;
        s.maxCode = s.startMaxCode;
        readCode(load);
      }
      if (s.code == s.endCode) break;
      // Right after a clear only a single pixel makes sense; a table code there has no string yet, and
      // ends the decoding as any code beyond the table does.
      if (s.code >= s.firstFreeCode) break;
      s.curCode = s.code;
      s.oldCode = s.code;
      s.firstPixel = s.code;
      putPixel(s, s.code);
    } else {
      if (s.code > s.nextCode) break;
      s.curCode = s.code;
      s.stackTop = 0;
      if (s.code == s.nextCode) {
        // Not yet in the table: the previous string and its own first pixel.
        push(s, s.firstPixel);
        s.curCode = s.oldCode;
      }
      while (s.curCode >= s.firstFreeCode && s.stackTop < kTableSize) {
        push(s, s.suffix[s.curCode]);
        s.curCode = s.prefix[s.curCode];
      }
      s.firstPixel = s.curCode;
      putPixel(s, s.firstPixel);
      while (s.stackTop > 0) putPixel(s, s.pixelStack[--s.stackTop]);
      if (s.nextCode < kTableSize) {
        s.prefix[s.nextCode] = s.oldCode;
        s.suffix[s.nextCode] = s.firstPixel;
        ++s.nextCode;
        if (s.nextCode > s.maxCode && s.codeSize < 12) {
          ++s.codeSize;
          s.maxCode = static_cast<std::int16_t>(2 * s.maxCode + 1);
        }
      }
      s.oldCode = s.code;
    }
    // Only at the end of a code: a string that crosses row 199 is finished first.
    if (s.stopped) break;
  }
}

}  // namespace

void showPicture(Text name) {
  if (name.find('.') == Text::npos) name += kPictureExtension;
  showPictureFile(name);
}

void showPictureFile(const Text& fileName) {
  GifLoad load(fileName);
  readHeader(load);
  skipToImage(load);
  readImageDescriptor(load);
  setUp(load.s);
  Screen::setGraphicsMode();
  // The colours go in right before the first pixel.
  sendColours(load.s);
  decode(load);
}
