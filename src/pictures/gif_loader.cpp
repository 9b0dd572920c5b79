// The game's own GIF reader: one image with an optional global colour table, LZW codes of variable
// width, interlace, drawn into graphics memory. It reads the file strictly forward.
//
// Its cost follows the data, not the image's size: each table entry knows its string's length, so a
// string is written forward at its place in one go (a short one, the most of a noisy picture's, as one
// store into a row buffer with room past its end), and a string that lands nowhere on the screen only
// moves the position on. A hostile header (a picture 65535 pixels square, far above the screen) costs
// no more than the codes it holds.

#include "pictures/gif_loader.h"

#include <bit>
#include <cassert>
#include <cstring>

#include "files/data_files.h"
#include "runtime/binary_file.h"
#include "runtime/dac.h"
#include "runtime/program.h"
#include "runtime/screen.h"
#include "runtime/video_state.h"

namespace chidon {

namespace {

using runtime::kScreenHeight;
using runtime::kScreenWidth;

// The tables' last8 words are stored as they lie in memory, lowest address first.
static_assert(std::endian::native == std::endian::little);

constexpr int kTableSize = 4096;  // LZW codes are at most 12 bits wide
constexpr int kLastRow = kScreenHeight - 1;
constexpr int kLargestMinimumCodeSize = 11;  // 12-bit codes at the start, the widest there are
constexpr int kWidestCode = 12;

// 16-bit arithmetic as the file's words are held: sums wrap round instead of overflowing.
std::int16_t add16(int a, int b) {
  return static_cast<std::int16_t>(a + b);
}

// The header and the image descriptor, as far as the loader uses them.
struct GifHeader {
  std::int16_t colourCount = 0;
  bool hasColourTable = false;
  std::array<std::uint8_t, 3 * 256> colourTable{};
  std::int16_t left = 0, top = 0;
  std::int16_t bottom = 0;  // the first row past the image
  std::uint16_t width = 0, height = 0;
  bool interlaced = false;
  int minimumCodeSize = 0;

  std::size_t colourTableBytes() const { return static_cast<std::size_t>(3 * colourCount); }
};

void readHeader(BinaryFile& file, GifHeader& h) {
  for (int i = 0; i < 6; ++i) file.readByte();  // signature and version: not compared
  file.readWord();                              // logical screen width, not used
  file.readWord();                              // logical screen height, not used
  const std::uint8_t packed = file.readByte();
  h.colourCount = static_cast<std::int16_t>(1 << ((packed & 7) + 1));
  h.hasColourTable = (packed & 128) != 0;
  file.readByte();  // background colour: the loader fills no background
  if (file.readByte() != 0) errorReport(file.name(), "Bad screen descriptor.");
  if (h.hasColourTable) file.read(std::span(h.colourTable.data(), h.colourTableBytes()));
}

void skipToImage(BinaryFile& file) {
  std::array<std::uint8_t, 255> dropped{};
  for (;;) {
    const std::uint8_t kind = file.readByte();
    if (kind == 0x2C) return;
    if (kind != 0x21) errorReport(file.name(), "Unknown extension type.");
    file.readByte();  // the extension's label: every kind is skipped alike
    for (std::uint8_t length = file.readByte(); length != 0; length = file.readByte()) {
      file.read(std::span(dropped.data(), length));
    }
  }
}

void readImageDescriptor(BinaryFile& file, GifHeader& h) {
  h.left = file.readWord();
  h.top = file.readWord();
  const std::int16_t width = file.readWord();
  const std::int16_t height = file.readWord();
  h.bottom = add16(h.top, height);
  const std::uint8_t packed = file.readByte();
  if ((packed & 128) != 0) errorReport(file.name(), "Can't handle local colormaps.");
  h.interlaced = (packed & 64) != 0;
  h.minimumCodeSize = file.readByte();

  // A width or height of 0 would make a row (or the image) never end; codes wider than 12 bits do not
  // fit the tables. Both come only from a broken file.
  if (width == 0 || height == 0) errorReport(file.name(), "picture has a width or height of 0");
  if (h.minimumCodeSize > kLargestMinimumCodeSize)
    errorReport(file.name(), "picture code size above 11 bits");
  // Words above 32767 wrap round as 16-bit values do, so the row length and the row count still come
  // out as the file's unsigned numbers.
  h.width = static_cast<std::uint16_t>(width);
  h.height = static_cast<std::uint16_t>(height);
}

void sendColours(const GifHeader& h) {
  if (!h.hasColourTable) return;
  Dac::setReadIndex(0);
  Dac::setWriteIndex(0);
  for (std::size_t i = 0; i < h.colourTableBytes(); ++i)
    Dac::writeData(static_cast<std::uint8_t>(h.colourTable[i] / 4));
}

// The image data: its sub-blocks' bytes gathered a few kilobytes at a time into one run, the staging
// buffer, whose bits are read least significant first by their position. Running out is reported only
// when a code needs bits that are not there, with the report that reading byte by byte would give at
// that byte: the end of the file, or the data's terminator (a zero-length sub-block) before the end code.
constexpr std::size_t kStagedBytes = 4096;

struct Staging {
  std::array<std::uint8_t, kStagedBytes + 8> bytes{};  // 8 more, so that a code is one 64-bit load
  std::int64_t bits = 0;                               // the bits staged: 8 for each byte
};

struct DataBlocks {
  const std::uint8_t* next = nullptr;  // the next byte of the current sub-block
  const std::uint8_t* end = nullptr;   // the end of the file
  std::size_t blockLeft = 0;           // bytes of the current sub-block not yet staged
  enum class Shortage { None, FileEnds, Terminator } shortage = Shortage::None;
};

// Keeps the bytes from the one that holds bit `position` on, moves them to the front and fills up behind
// them from the sub-blocks. Returns where bit `position` is now.
std::int64_t restage(DataBlocks& data, Staging& staging, std::int64_t position) {
  const auto kept = static_cast<std::size_t>((staging.bits >> 3) - (position >> 3));
  std::memmove(staging.bytes.data(), staging.bytes.data() + (position >> 3), kept);
  std::size_t filled = kept;
  while (filled < kStagedBytes && data.shortage == DataBlocks::Shortage::None) {
    if (data.blockLeft == 0) {
      if (data.next == data.end) {
        data.shortage = DataBlocks::Shortage::FileEnds;
        break;
      }
      data.blockLeft = *data.next++;
      if (data.blockLeft == 0) {
        data.shortage = DataBlocks::Shortage::Terminator;
        break;
      }
      // A sub-block is read whole, so one that the file cuts short gives none of its bytes.
      if (static_cast<std::size_t>(data.end - data.next) < data.blockLeft) {
        data.shortage = DataBlocks::Shortage::FileEnds;
        break;
      }
    }
    const std::size_t count = std::min(data.blockLeft, kStagedBytes - filled);
    std::memcpy(staging.bytes.data() + filled, data.next, count);
    data.next += count;
    data.blockLeft -= count;
    filled += count;
  }
  staging.bits = static_cast<std::int64_t>(8 * filled);
  return position & 7;
}

// The code at bit `position`, which has its bits staged.
std::uint32_t codeAt(const Staging& staging, std::int64_t position, std::uint32_t maxCode) {
  std::uint64_t word = 0;
  std::memcpy(&word, staging.bytes.data() + (position >> 3), sizeof word);
  return static_cast<std::uint32_t>(word >> (position & 7)) & maxCode;
}

// Each table entry's string. Its first pixel, its length and the entry that holds its first
// 8 * ((length - 1) / 8) pixels (a string whose length is a multiple of 8) are packed in one 32-bit word,
// so that the words of the whole table (16 KB) stay in the fastest cache while a noisy picture's codes
// jump about in it; its last eight pixels lie apart. A long string is written from its end back to its
// start, eight pixels a step. Codes are unsigned throughout: they index the tables.
struct StringTable {
  std::array<std::uint32_t, kTableSize> word{};   // first pixel in bits 0..7, length 8..19, head 20..31
  std::array<std::uint64_t, kTableSize> last8{};  // the last pixel in the top byte
};

std::uint8_t firstOf(std::uint32_t word) {
  return static_cast<std::uint8_t>(word);
}
std::uint32_t lengthOf(std::uint32_t word) {
  return (word >> 8) & 0xFFF;
}
std::uint32_t headOf(std::uint32_t word) {
  return word >> 20;
}

// A literal's pixel is its code's low byte (codes from 256 on stand for colours too, when the minimum
// code size is above 8), and its entry is never replaced: it can be made from the code alone.
std::uint32_t literalWord(std::uint32_t code) {
  return (code & 0xFF) | 1 << 8;
}
std::uint64_t literalLast8(std::uint32_t code) {
  return std::uint64_t{code & 0xFF} << 56;
}

void setLiteral(StringTable& t, std::uint32_t code) {
  t.word[code] = literalWord(code);
  t.last8[code] = literalLast8(code);
}

// The word of an entry that is the string of `code` (whose word is `word`) and one pixel more: the same
// first pixel, one more in length, and as head the string itself when its length is a multiple of 8.
// No string is longer than the table has entries, so the length stays within its 12 bits.
std::uint32_t childWord(std::uint32_t word, std::uint32_t code) {
  if (lengthOf(word) % 8 != 0) [[likely]]
    return word + (1 << 8);
  return ((word & 0xFFFFF) + (1 << 8)) | code << 20;
}

template <typename Word>
void store(std::uint8_t* to, Word pixels) {
  std::memcpy(to, &pixels, sizeof pixels);
}

// The string of `code`, `length` pixels (8 or more), at to[0 .. length - 1]; nothing outside them is
// touched.
[[gnu::noinline]] void writeLongString(const StringTable& t, std::uint32_t code, std::uint32_t length,
                                       std::uint8_t* to) {
  store(to + length - 8, t.last8[code]);
  std::uint32_t chunk = headOf(t.word[code]);
  for (std::uint32_t at = 8 * ((length - 1) / 8); at > 0; at -= 8) {
    store(to + at - 8, t.last8[chunk]);
    chunk = headOf(t.word[chunk]);
  }
}

// A string of 1 to 8 pixels, the top `length` bytes of its last eight, at to[0 .. length - 1] in one
// store of eight bytes: the buffers strings go to have room past their end, and the bytes written past
// the string are the next pixels' place (or never used).
void writeShortString(std::uint64_t last8, std::uint32_t length, std::uint8_t* to) {
  store(to, last8 >> (64 - 8 * length));
}

// Any string into a buffer with eight bytes of room past it.
void writeString(const StringTable& t, std::uint32_t code, std::uint32_t length, std::uint8_t* to) {
  if (length > 8) {
    writeLongString(t, code, length, to);
  } else {
    writeShortString(t.last8[code], length, to);
  }
}

// The positions of a row, [start, end), that land on the screen, at graphics offset rowBase + position
// + shift. The column of a position is left + position as a 16-bit word, so a long row can run off the
// right edge and come back at the left: at most two spans.
struct Span {
  std::int32_t start = 0, end = 0, shift = 0;
};

// Where the next pixel goes: the image's row being drawn and the position in it. Rows follow one
// another as the image's rows end (an interlaced image goes through its four passes); `stopped` is set
// when a row change takes the row past the bottom of the screen.
struct Placement {
  std::int16_t top = 0, bottom = 0;
  std::int32_t rowLength = 0;  // the image width
  bool interlaced = false;
  std::int16_t pass = 0;     // interlace passes finished
  std::int16_t rowStep = 8;  // 8, 8, 4, 2
  std::int16_t y = 0;
  // Rows of the image not yet finished. Pixels are drawn only while some are left, so data that runs
  // on past the image's last row writes nothing outside the image.
  std::int32_t rowsLeft = 0;
  bool stopped = false;
  std::int32_t position = 0;  // in the row, 0 .. rowLength - 1
  std::array<Span, 2> spans{};
  int spanCount = 0;
  bool rowShown = false;  // the row is on the screen and inside the image
  std::int32_t rowBase = 0;
  // The first span of a shown row, where strings go the short way, through the row buffer; empty
  // otherwise.
  std::int32_t directStart = 0, directEnd = 0, directOffset = 0;
  // The decoder's window on the row (see Window): where in graphics memory the row buffer's pixels go
  // (none while the window is empty) and the position of its first one; the unseen pixels left before
  // the position unseenEnd.
  std::uint8_t* windowTo = nullptr;
  std::int32_t windowFrom = 0;
  std::int32_t unseen = 0;
  std::int32_t unseenEnd = 0;
};

void addSpan(Placement& at, std::int32_t start, std::int32_t end, std::int32_t shift) {
  end = std::min(end, at.rowLength);
  if (start < end) at.spans[static_cast<std::size_t>(at.spanCount++)] = Span{start, end, shift};
}

void findSpans(Placement& at, std::int16_t left) {
  constexpr std::int32_t kWord = 65536;
  const std::int32_t column0 = static_cast<std::uint16_t>(-left);  // the position of column 0
  // Columns from left on, up to 319, when left lies on the screen and its row wraps back to column 0.
  if (column0 + kScreenWidth > kWord) addSpan(at, 0, column0 + kScreenWidth - kWord, kWord - column0);
  addSpan(at, column0, column0 + kScreenWidth, -column0);
}

void showRow(Placement& at) {
  at.rowBase = kScreenWidth * std::int32_t{at.y};
  at.rowShown = at.rowsLeft > 0 && at.y >= 0 && at.y <= kLastRow && at.spanCount > 0;
  if (at.rowShown) {
    at.directStart = at.spans[0].start;
    at.directEnd = at.spans[0].end;
    at.directOffset = at.rowBase + at.spans[0].shift;
  } else {
    at.directStart = at.directEnd = 0;
  }
}

[[gnu::noinline]] void nextRow(Placement& at) {
  if (at.rowsLeft > 0) --at.rowsLeft;
  if (!at.interlaced) {
    at.y = add16(at.y, 1);
  } else {
    at.y = add16(at.y, at.rowStep);
    // A pass whose first row lies below the image (images of fewer than 5 rows) is skipped, so that
    // nothing is drawn outside the image.
    while (at.y >= at.bottom && at.pass < 4) {
      ++at.pass;
      if (at.pass == 1) {
        at.y = add16(at.top, 4);
        at.rowStep = 8;
      } else if (at.pass == 2) {
        at.y = add16(at.top, 2);
        at.rowStep = 4;
      } else if (at.pass == 3) {
        at.y = add16(at.top, 1);
        at.rowStep = 2;
      }
    }
  }
  at.position = 0;
  if (at.y > kLastRow) at.stopped = true;
  showRow(at);
}

// Rows after the current one, of an image that is not interlaced, that land nowhere for sure: those
// still above the screen, or all of them once the image has no rows left, has gone past the bottom, or
// has no column on the screen (its rows only go down, and one string is far too short to wrap round to
// the top).
std::int32_t unseenRowsAhead(const Placement& at) {
  if (at.spanCount == 0 || at.rowsLeft <= 1 || at.y > kLastRow) return INT32_MAX;
  if (at.y >= 0) return 0;
  const std::int32_t above = -1 - at.y;
  return at.rowsLeft - 1 <= above ? INT32_MAX : above;
}

// `count` row changes at once, of an image that is not interlaced: as many steps of nextRow.
void changeRows(Placement& at, std::int32_t count) {
  at.rowsLeft = std::max(at.rowsLeft - count, 0);
  const std::int16_t from = at.y;
  const std::int32_t row = from + count;
  at.y = static_cast<std::int16_t>(row);
  // The row goes down by one a step. Before it wraps round, some step took it past the bottom if the
  // last one did; steps that wrap round went through 32767, past the bottom, unless the row was 32767
  // already and went straight to -32768 (a string is too short to climb from there to the screen).
  if (row <= INT16_MAX ? row > kLastRow : from < INT16_MAX) at.stopped = true;
  at.position = 0;
  showRow(at);
}

Placement startPlacement(const GifHeader& h) {
  Placement at;
  at.top = h.top;
  at.bottom = h.bottom;
  at.rowLength = h.width;
  at.interlaced = h.interlaced;
  at.y = h.top;
  at.rowsLeft = h.height;
  findSpans(at, h.left);
  showRow(at);
  return at;
}

// One call's decoding: the data, the table, where the pixels go and the memory they go to.
struct Decoder {
  const std::string& fileName;
  DataBlocks data;
  StringTable& table;
  Placement at;
  Screen::VideoMemory& video;
  // A string that has to be cut up between rows or edges, with room for a short one's eight bytes.
  std::array<std::uint8_t, kTableSize> pixels{};
  // The pixels of the row's direct span on their way to graphics memory, with room past it.
  std::array<std::uint8_t, kScreenWidth + 8> row{};
  std::uint32_t clearCode = 0;
  std::uint32_t startCodeSize = 0;
};

[[noreturn]] void dataRunsOut(const Decoder& d) {
  if (d.data.shortage == DataBlocks::Shortage::Terminator)
    errorReport(d.fileName, "picture data ends too soon");
  errorReport(d.fileName, "ends too soon");
}

std::uint8_t* videoAt(std::uint8_t* video, std::int32_t offset, [[maybe_unused]] std::uint32_t count) {
  assert(offset >= 0 && count > 0 && offset + static_cast<std::int32_t>(count) <= runtime::kVideoBytes);
  return video + offset;
}

// A string that does not lie within one span of a shown row: row by row, the parts that land on the
// screen are copied there and the rest only moves the position on. The string is made at most once.
[[gnu::noinline]] void putStringAcross(Decoder& d, std::uint32_t code, std::int32_t length) {
  Placement& at = d.at;
  bool made = false;
  for (std::int32_t done = 0; done < length;) {
    const std::int32_t count = std::min(length - done, at.rowLength - at.position);
    if (!at.rowShown && !at.interlaced) {
      // The rest of this row and the whole rows after it that land nowhere, in one step.
      const std::int32_t skipped = std::min((length - done - count) / at.rowLength, unseenRowsAhead(at));
      if (skipped > 0) {
        done += count + skipped * at.rowLength;
        changeRows(at, skipped + 1);
        continue;
      }
    }
    if (at.rowShown) {
      for (int i = 0; i < at.spanCount; ++i) {
        const Span& span = at.spans[static_cast<std::size_t>(i)];
        const std::int32_t from = std::max(at.position, span.start);
        const std::int32_t to = std::min(at.position + count, span.end);
        if (from >= to) continue;
        if (!made) writeString(d.table, code, static_cast<std::uint32_t>(length), d.pixels.data());
        made = true;
        std::memcpy(videoAt(d.video.bytes().data(), at.rowBase + span.shift + from,
                            static_cast<std::uint32_t>(to - from)),
                    d.pixels.data() + done + (from - at.position), static_cast<std::size_t>(to - from));
      }
    }
    done += count;
    at.position += count;
    if (at.position == at.rowLength) nextRow(at);
  }
}

// Stages more data for a code of `codeSize` bits at `position` and returns where it is now, or
// kRunsOut when a shortage leaves its bits missing (the report waits until the row's pixels are out).
constexpr std::int64_t kRunsOut = -1;

[[gnu::noinline]] std::int64_t readOn(Decoder& d, Staging& staging, std::int64_t position,
                                      std::uint32_t codeSize) {
  position = restage(d.data, staging, position);
  return position + codeSize > staging.bits ? kRunsOut : position;
}

// Where the strings of the current row go. Within the row's direct span they go to the row buffer,
// whose pixels go on to graphics memory when the window is left (at the span's end, before a string that
// crosses it, and when decoding ends); so the buffer's room past the span lets a short string be one
// store, and one test tells whether a string lies within the span. Before the span, after it or on a row
// that is not shown, next and end are the same, and the pixels from the position on that land nowhere,
// up to the next that lands or the row's end, are counted down in the placement, so that a string wholly
// among them only moves the position on; every other string takes the long way.
struct Window {
  std::uint8_t* next = nullptr;
  std::uint8_t* end = nullptr;
};

[[gnu::noinline]] Window windowAt(Placement& at, std::uint8_t* video, std::uint8_t* row) {
  at.windowTo = nullptr;
  at.unseen = 0;
  if (at.rowShown && at.position >= at.directStart && at.position < at.directEnd) {
    const auto size = static_cast<std::uint32_t>(at.directEnd - at.position);
    at.windowTo = videoAt(video, at.directOffset + at.position, size);
    at.windowFrom = at.position;
    return {row, row + size};
  }
  at.unseenEnd = at.rowLength;
  for (int i = 0; at.rowShown && i < at.spanCount; ++i) {
    const Span& s = at.spans[static_cast<std::size_t>(i)];
    if (at.position >= s.start && at.position < s.end) at.unseenEnd = at.position;
    if (s.start > at.position) at.unseenEnd = std::min(at.unseenEnd, s.start);
  }
  at.unseen = at.unseenEnd - at.position;
  return {row, row};
}

// The window's pixels go to graphics memory, and the position in the row moves to where it has reached.
void leaveWindow(Window w, Placement& at, const std::uint8_t* row) {
  if (at.windowTo != nullptr) {
    const auto count = static_cast<std::int32_t>(w.next - row);
    std::memcpy(at.windowTo, row, static_cast<std::size_t>(count));
    at.position = at.windowFrom + count;
    at.windowTo = nullptr;
  }
  if (at.unseen > 0) at.position = at.unseenEnd - at.unseen;
}

// The width codes are read at, and when it grows: the entry at growAt makes the codes one bit wider (at
// most once a code, so a table that starts past it, with a minimum code size of 0 or 1, catches up over
// the next entries). growAt is one past the largest code of the width; at 12 bits there is none, and
// from a minimum code size of 11 the codes start at 12 bits and grow to 13 once the table is full.
// Below quickUntil an entry is added with no growth after it and the table not yet full.
struct CodeWidth {
  std::uint32_t size = 0;
  std::uint32_t maxCode = 0;
  std::uint32_t growAt = 0;
  std::uint32_t quickUntil = 0;
};

CodeWidth widthWithGrowth(std::uint32_t size, std::uint32_t maxCode, std::uint32_t growAt) {
  return {size, maxCode, growAt, std::min(growAt - 1, std::uint32_t{kTableSize})};
}

CodeWidth startingWidth(std::uint32_t size) {
  const std::uint32_t maxCode = (1u << size) - 1;
  return widthWithGrowth(size, maxCode, maxCode + 1);
}

CodeWidth grown(const CodeWidth& w) {
  const std::uint32_t maxCode = 2 * w.maxCode + 1;
  return widthWithGrowth(w.size + 1, maxCode, w.size + 1 < kWidestCode ? maxCode + 1 : kTableSize + 1);
}

// After a string that filled the window to its end: the position moves past it, to the next row when the
// row has ended, and the window is opened there.
[[gnu::noinline]] Window windowFilled(Window w, Placement& at, std::uint8_t* video, std::uint8_t* row) {
  leaveWindow(w, at, row);
  if (at.position == at.rowLength) nextRow(at);
  return windowAt(at, video, row);
}

// What the table's next entry takes from the string before it: the word of a string one pixel longer,
// and the string's last eight pixels moved down a byte, where the new pixel goes on top.
struct Previous {
  std::uint32_t childWord = 0;
  std::uint64_t last8Down = 0;
};

Previous previousOf(std::uint32_t word, std::uint32_t code, std::uint64_t last8) {
  return {childWord(word, code), last8 >> 8};
}

// Adds the next entry, the previous string and the first pixel of the string of `code`, and returns that
// string's word. The entry's word is stored before this code's is read, and its last eight pixels before
// this code's are: a code equal to the next entry (the previous string and its own first pixel) then
// reads them too.
std::uint32_t addEntry(StringTable& t, std::uint32_t next, const Previous& previous, std::uint32_t code) {
  t.word[next] = previous.childWord;
  const std::uint32_t word = t.word[code];
  t.last8[next] = previous.last8Down | (std::uint64_t{firstOf(word)} << 56);
  return word;
}

// The codes to their end. What every code touches is kept in locals, few enough for registers (the
// rare paths stay out of line so that they do not crowd them out): the pixels are stored through a byte
// pointer, which the compiler must assume may change anything in memory.
void decode(Decoder& d) {
  StringTable& table = d.table;
  Placement& at = d.at;
  std::uint8_t* const video = d.video.bytes().data();
  std::uint8_t* const row = d.row.data();
  const std::uint32_t clearCode = d.clearCode;
  const std::uint32_t endCode = clearCode + 1;
  // The next entry while the first code after a clear is awaited: the end code's, which no literal adds
  // (it only sets the table going again) and which lies below every table code, so that one right after
  // a clear, which has no string yet, ends the decoding as any code beyond the table does.
  const std::uint32_t afterClear = endCode;
  Staging staging;
  std::int64_t position = 0;  // of the next code's first bit in the staging buffer
  // The width a clear sets, and the one the codes start at.
  const CodeWidth startWidth = startingWidth(d.startCodeSize);
  CodeWidth width = startWidth;
  // The last position a code of this width can start at with its bits staged.
  std::int64_t lastStart = staging.bits - width.size;
  std::uint32_t nextCode = clearCode + 2;
  // Before the first code, the string of code 0. Not kept up while the table is full: it is next used
  // by the second code after a clear.
  Previous previous = previousOf(table.word[0], 0, table.last8[0]);
  // Counts the entry just added; the codes grow a bit when it reaches growAt.
  const auto entryAdded = [&] {
    if (++nextCode >= width.growAt) {
      width = grown(width);
      lastStart = staging.bits - width.size;
    }
  };
  bool runsOut = false;
  Window window = windowAt(at, video, row);
  for (;;) {
    if (position > lastStart) {
      position = readOn(d, staging, position, width.size);
      if (position == kRunsOut) {
        runsOut = true;
        break;
      }
      lastStart = staging.bits - width.size;
    }
    const std::uint32_t code = codeAt(staging, position, width.maxCode);
    position += width.size;
    std::uint32_t word = 0;
    if (code < clearCode) {
      // A literal, nearly every code of a noisy picture: its entry is known without a look, and its pixel
      // is one store while the window has room.
      const std::uint64_t last8 = literalLast8(code);
      if (nextCode < width.quickUntil) {
        table.word[nextCode] = previous.childWord;
        table.last8[nextCode] = previous.last8Down | last8;
        ++nextCode;
      } else if (nextCode == afterClear) {
        nextCode = clearCode + 2;
        width = startWidth;
      } else if (nextCode < kTableSize) {
        table.word[nextCode] = previous.childWord;
        table.last8[nextCode] = previous.last8Down | last8;
        entryAdded();
      }
      word = literalWord(code);
      previous = previousOf(word, code, last8);
      if (window.next != window.end) {
        *window.next++ = firstOf(word);
        if (window.next != window.end) continue;
        window = windowFilled(window, at, video, row);
        if (at.stopped) break;
        continue;
      }
    } else if (code > endCode) {
      if (code > nextCode) break;
      if (nextCode < width.quickUntil) {
        word = addEntry(table, nextCode, previous, code);
        ++nextCode;
        previous = previousOf(word, code, table.last8[code]);
      } else if (nextCode < kTableSize) {
        word = addEntry(table, nextCode, previous, code);
        entryAdded();
        previous = previousOf(word, code, table.last8[code]);
      } else {
        word = table.word[code];
      }
    } else {
      if (code == endCode) break;
      // A clear: the codes that follow are read at the starting width, and the first of them adds no
      // entry.
      width = startWidth;
      width.quickUntil = 0;
      nextCode = afterClear;
      lastStart = staging.bits - width.size;
      continue;
    }

    const std::uint32_t length = lengthOf(word);
    if (length <= static_cast<std::size_t>(window.end - window.next)) {
      writeString(table, code, length, window.next);
      window.next += length;
      if (window.next != window.end) continue;
      window = windowFilled(window, at, video, row);
    } else if (static_cast<std::int32_t>(length) < at.unseen) {
      // Wholly where nothing lands, and short of the row's end: only the position moves on.
      at.unseen -= static_cast<std::int32_t>(length);
      continue;
    } else {
      leaveWindow(window, at, row);
      putStringAcross(d, code, static_cast<std::int32_t>(length));
      window = windowAt(at, video, row);
    }
    // Only at the end of a code: a string that crosses row 199 is finished first.
    if (at.stopped) break;
  }
  // The pixels of the row so far go out before decoding ends, whatever ends it.
  leaveWindow(window, at, row);
  if (runsOut) dataRunsOut(d);
}

}  // namespace

void showPicture(Text name) {
  if (name.find('.') == Text::npos) name += kPictureExtension;
  showPictureFile(name);
}

void showPictureFile(const Text& fileName) {
  BinaryFile file(fileName);
  GifHeader header;
  readHeader(file, header);
  skipToImage(file);
  readImageDescriptor(file, header);
  Screen::setGraphicsMode();
  // The colours go in right before the first pixel.
  sendColours(header);

  // 48 KB: on the heap, not on the stack.
  std::vector<StringTable> tables(1);
  StringTable& table = tables.front();
  const auto m = static_cast<std::uint32_t>(header.minimumCodeSize);
  for (std::uint32_t code = 0; code < (1u << m); ++code) setLiteral(table, code);
  Screen::VideoMemory video;
  const std::span<const std::uint8_t> data = file.unread();
  Decoder d{file.name(), DataBlocks{data.data(), data.data() + data.size()}, table, startPlacement(header),
            video};
  d.clearCode = 1u << m;
  d.startCodeSize = m + 1;
  decode(d);
}

}  // namespace chidon
