// chidon-fontconv: turns two PSF1 console fonts (8x8 and 8x16, gzip-compressed, with a Unicode table)
// into a C++ source that defines runtime::kFont8x8 and runtime::kFont8x16, indexed by code page 862 byte.
//
//   chidon-fontconv FONT8.psf.gz FONT16.psf.gz OUT.cpp
//
// The glyphs are found by Unicode code point, so the order of glyphs in the font does not matter. A byte
// whose character the font lacks gets a blank glyph. Any problem with an input file is one line on standard
// error and exit code 1, since this runs as a build step.

#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/output/output_file.h"
#include "runtime/result.h"

namespace chidon {

namespace {

using runtime::fail;
using runtime::Result;

// Code page 862 byte -> Unicode code points, the first one the font has wins (a second one is an
// accepted look-alike). 0 means no character.
struct Mapping {
  char32_t primary = 0;
  char32_t alternative = 0;
};

std::array<Mapping, 256> codePage862() {
  std::array<Mapping, 256> map{};
  // The graphic symbols of the control codes, as the PC's text mode shows them.
  constexpr std::array<char32_t, 32> kLow = {0,      0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
                                             0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
                                             0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
                                             0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};
  for (std::size_t i = 1; i < 32; ++i) map[i].primary = kLow[i];
  map[0x07].alternative = 0x2219;
  map[0x10].alternative = 0x25B6;
  map[0x11].alternative = 0x25C0;
  for (std::size_t i = 0x20; i <= 0x7E; ++i) map[i].primary = static_cast<char32_t>(i);
  map[0x7F].primary = 0x2302;
  // The Hebrew letters, alef to tav, final forms in their alphabetical places.
  for (std::size_t i = 0x80; i <= 0x9A; ++i) map[i].primary = static_cast<char32_t>(0x05D0 + (i - 0x80));
  // The rest as the PC's first code page has it.
  constexpr std::array<char32_t, 0x100 - 0x9B> kHigh = {
      0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,                                          // 9B..9F
      0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310,  // A0..A9
      0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,                                  // AA..AF
      0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563,  // B0..B9
      0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,                                  // BA..BF
      0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554,  // C0..C9
      0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,                                  // CA..CF
      0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518,  // D0..D9
      0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,                                  // DA..DF
      0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398,  // E0..E9
      0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,                                  // EA..EF
      0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219,  // F0..F9
      0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};                                 // FA..FF
  for (std::size_t i = 0x9B; i <= 0xFF; ++i) map[i].primary = kHigh[i - 0x9B];
  map[0xE1].alternative = 0x03B2;  // sharp s drawn as beta
  map[0xE6].alternative = 0x03BC;  // micro sign as mu
  map[0xEA].alternative = 0x2126;  // omega as ohm sign
  map[0xF9].alternative = 0x00B7;
  return map;
}

struct GzCloser {
  void operator()(gzFile_s* f) const { gzclose(f); }
};

Result<std::vector<std::uint8_t>> readGzip(const std::string& path) {
  std::unique_ptr<gzFile_s, GzCloser> file(gzopen(path.c_str(), "rb"));
  if (!file) return fail(path + ": cannot open");
  std::vector<std::uint8_t> data;
  std::array<std::uint8_t, 16384> chunk{};
  for (;;) {
    const int n = gzread(file.get(), chunk.data(), static_cast<unsigned>(chunk.size()));
    if (n < 0) return fail(path + ": not a readable gzip file");
    if (n == 0) break;
    data.insert(data.end(), chunk.begin(), chunk.begin() + n);
  }
  return data;
}

struct Font {
  int height = 0;
  std::vector<std::uint8_t> glyphs;     // glyphCount * height bytes
  std::map<char32_t, int> glyphOfChar;  // first glyph that shows a code point
};

Result<Font> parsePsf1(const std::string& path, int expectedHeight) {
  const Result<std::vector<std::uint8_t>> read = readGzip(path);
  if (!read) return fail(read.error());
  const std::vector<std::uint8_t>& data = *read;
  if (data.size() < 4 || data[0] != 0x36 || data[1] != 0x04) return fail(path + ": not a PSF1 font");
  const int mode = data[2];
  Font font;
  font.height = data[3];
  if (font.height != expectedHeight)
    return fail(path + ": glyphs are " + std::to_string(font.height) + " rows high, expected " +
                std::to_string(expectedHeight));
  const int count = (mode & 0x01) != 0 ? 512 : 256;
  const std::size_t glyphBytes = static_cast<std::size_t>(count) * static_cast<std::size_t>(font.height);
  if (data.size() < 4 + glyphBytes) return fail(path + ": file ends inside the glyphs");
  font.glyphs.assign(data.begin() + 4, data.begin() + 4 + static_cast<std::ptrdiff_t>(glyphBytes));
  if ((mode & 0x02) == 0) return fail(path + ": font has no Unicode table");
  std::size_t pos = 4 + glyphBytes;
  for (int glyph = 0; glyph < count; ++glyph) {
    bool inSequence = false;
    for (;;) {
      if (pos + 2 > data.size()) return fail(path + ": file ends inside the Unicode table");
      const char32_t value = static_cast<char32_t>(data[pos] | (data[pos + 1] << 8));
      pos += 2;
      if (value == 0xFFFF) break;
      if (value == 0xFFFE) inSequence = true;  // combining sequences follow: not single characters
      if (inSequence) continue;
      font.glyphOfChar.emplace(value, glyph);
    }
  }
  return font;
}

// Glyph rows of each code page 862 byte; blank where the font lacks the character.
std::vector<std::vector<std::uint8_t>> glyphsByByte(const Font& font) {
  const std::array<Mapping, 256> map = codePage862();
  std::vector<std::vector<std::uint8_t>> out(
      256, std::vector<std::uint8_t>(static_cast<std::size_t>(font.height), 0));
  for (std::size_t byte = 1; byte < 256; ++byte) {
    for (char32_t c : {map[byte].primary, map[byte].alternative}) {
      if (c == 0) continue;
      const auto found = font.glyphOfChar.find(c);
      if (found == font.glyphOfChar.end()) continue;
      const auto start = font.glyphs.begin() + static_cast<std::ptrdiff_t>(found->second) * font.height;
      std::copy(start, start + font.height, out[byte].begin());
      break;
    }
  }
  return out;
}

void writeTable(std::ostream& out, const char* name, const Font& font) {
  const auto glyphs = glyphsByByte(font);
  out << "const std::array<std::array<std::uint8_t, " << font.height << ">, 256> " << name << " = {{\n";
  for (std::size_t byte = 0; byte < 256; ++byte) {
    out << "    {{";
    for (int row = 0; row < font.height; ++row) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "0x%02X", glyphs[byte][static_cast<std::size_t>(row)]);
      out << (row == 0 ? "" : ", ") << hex;
    }
    out << "}},  // 0x" << std::hex << byte << std::dec << "\n";
  }
  out << "}};\n";
}

// The C++ source of both fonts, written to outPath.
Result<void> convert(const std::string& path8, const std::string& path16, const std::string& outPath) {
  const Result<Font> font8 = parsePsf1(path8, 8);
  if (!font8) return fail(font8.error());
  const Result<Font> font16 = parsePsf1(path16, 16);
  if (!font16) return fail(font16.error());
  std::ostringstream text;
  text << "// Generated by chidon-fontconv from " << path8 << " and " << path16 << "; do not edit.\n"
       << "#include \"runtime/font.h\"\n\nnamespace chidon::runtime {\n\n";
  writeTable(text, "kFont8x8", *font8);
  text << "\n";
  writeTable(text, "kFont8x16", *font16);
  text << "\n}  // namespace chidon::runtime\n";
  return runtime::writeOutputFile(outPath, text.str());
}

}  // namespace

}  // namespace chidon

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "chidon-fontconv: usage: chidon-fontconv FONT8.psf.gz FONT16.psf.gz OUT.cpp\n");
    return 2;
  }
  // Whatever escapes (memory running out) is one line and exit code 1 too, never an abort.
  try {
    const chidon::runtime::Result<void> converted = chidon::convert(argv[1], argv[2], argv[3]);
    if (!converted) {
      std::fprintf(stderr, "chidon-fontconv: %s\n", converted.error().c_str());
      return 1;
    }
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "chidon-fontconv: %s\n", failure.what());
    return 1;
  }
  return 0;
}
