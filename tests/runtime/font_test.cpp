/*
 * Checks the two built-in console fonts glyph by glyph, then runs the font converter as a separate
 * process on broken and good input. The font tests read the constant tables directly. The
 * converter tests share one working directory: small gzip files are written there, run() starts
 * the tool on them, and its exit code and captured error text come back as a pair. They need the
 * converter to be built already and the Hebrew console fonts to be installed under
 * /usr/share/consolefonts.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/font.h"

namespace chidon {

namespace {

template <std::size_t N>
bool blank(const std::array<std::uint8_t, N>& glyph) {
  for (const std::uint8_t row : glyph) {
    if (row != 0) return false;
  }
  return true;
}

TEST(Fonts, HebrewLettersAreDistinctGlyphsInBothSizes) {
  // A set drops duplicates, so 27 entries from the 27 codes 0x80 to 0x9A mean that no two letters
  // share a glyph.
  std::set<std::array<std::uint8_t, 8>> small;
  std::set<std::array<std::uint8_t, 16>> large;
  for (std::size_t c = 0x80; c <= 0x9A; ++c) {
    EXPECT_FALSE(blank(runtime::kFont8x8[c])) << std::hex << c;
    EXPECT_FALSE(blank(runtime::kFont8x16[c])) << std::hex << c;
    small.insert(runtime::kFont8x8[c]);
    large.insert(runtime::kFont8x16[c]);
  }
  EXPECT_EQ(small.size(), 27u);
  EXPECT_EQ(large.size(), 27u);
}

TEST(Fonts, AsciiIsWhereItBelongsAndGlyphZeroIsBlank) {
  EXPECT_TRUE(blank(runtime::kFont8x8[0]));
  EXPECT_TRUE(blank(runtime::kFont8x8[' ']));
  EXPECT_NE(runtime::kFont8x8['A'], runtime::kFont8x8['B']);
  EXPECT_TRUE(blank(runtime::kFont8x16[0]));
  EXPECT_TRUE(blank(runtime::kFont8x16[' ']));
  for (const std::size_t c : std::initializer_list<std::size_t>{'A', 'z', '0', '-', 0xB3, 0xDB}) {
    EXPECT_FALSE(blank(runtime::kFont8x8[c])) << c;
    EXPECT_FALSE(blank(runtime::kFont8x16[c])) << c;
  }
  // The full block is solid and the box-drawing bar runs the full height.
  for (const std::uint8_t row : runtime::kFont8x16[0xDB]) EXPECT_EQ(row, 0xFF);
  for (const std::uint8_t row : runtime::kFont8x16[0xB3]) EXPECT_NE(row, 0);
}

// The converter runs as a build step: a bad input must stop it with one line naming the file.
class FontConverter : public ::testing::Test {
 protected:
  void SetUp() override {
    // The directory outlives the test run, so no test may create missing.psf.gz there: one case
    // needs it to be absent.
    dir = std::filesystem::path(CHIDON_BINARY_DIR) / "test-output" / "fontconv";
    std::filesystem::create_directories(dir);
  }
  std::string path(const char* name) const { return (dir / name).string(); }
  void writeGzip(const char* name, const std::vector<std::uint8_t>& bytes) const {
    gzFile file = gzopen(path(name).c_str(), "wb");
    ASSERT_NE(file, nullptr);
    gzwrite(file, bytes.data(), static_cast<unsigned>(bytes.size()));
    gzclose(file);
  }
  // Exit code and standard error of the converter.
  std::pair<int, std::string> run(const std::string& font8, const std::string& font16) const {
    const std::string tool = std::string(CHIDON_BINARY_DIR) + "/tools/fontconv/chidon-fontconv";
    const std::string errors = path("errors.txt");
    // The shell splits this command, so each path is in single quotes, and only standard error
    // goes to the file that is read back below.
    const std::string command =
        tool + " '" + font8 + "' '" + font16 + "' '" + path("out.cpp") + "' 2> '" + errors + "'";
    const int status = std::system(command.c_str());
    std::ifstream in(errors);
    std::stringstream text;
    text << in.rdbuf();
    return {WEXITSTATUS(status), text.str()};
  }
  std::filesystem::path dir;
};

TEST_F(FontConverter, BadFontsGiveOneLineNamingTheFile) {
  const std::string good16 = "/usr/share/consolefonts/Hebrew-VGA16.psf.gz";
  // A PSF1 header: two magic bytes, a mode whose bit 0x02 announces a Unicode table, and the glyph
  // height of 8 rows.
  std::vector<std::uint8_t> header = {0x36, 0x04, 0x02, 0x08};
  writeGzip("short.psf.gz", [&] {
    auto b = header;
    // The glyphs need 256 * 8 = 2048 bytes after the header, but only 96 follow it.
    b.resize(100, 0xAA);
    return b;
  }());
  writeGzip("notable.psf.gz", [&] {
    std::vector<std::uint8_t> b = {0x36, 0x04, 0x00, 0x08};
    b.resize(4 + 256 * 8, 0);
    return b;
  }());
  writeGzip("cuttable.psf.gz", [&] {
    auto b = header;
    // The glyphs are whole, and the ten zero bytes after them hold no 0xFFFF to end a table entry.
    b.resize(4 + 256 * 8 + 10, 0);
    return b;
  }());
  writeGzip("notpsf.psf.gz", {'h', 'e', 'l', 'l', 'o'});
  struct Case {
    std::string font8;
    std::string problem;
  };
  const Case cases[] = {
      {path("missing.psf.gz"), "cannot open"},
      {path("notpsf.psf.gz"), "not a PSF1 font"},
      {path("short.psf.gz"), "file ends inside the glyphs"},
      {path("notable.psf.gz"), "font has no Unicode table"},
      {path("cuttable.psf.gz"), "file ends inside the Unicode table"},
      {good16, "glyphs are 16 rows high, expected 8"},
  };
  for (const Case& c : cases) {
    // The second font is good in each case, so the complaint has to be about the first.
    const auto [code, errors] = run(c.font8, good16);
    EXPECT_EQ(code, 1) << c.font8;
    EXPECT_NE(errors.find(c.font8 + ": " + c.problem), std::string::npos) << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
  }
  const auto [code, errors] = run("/usr/share/consolefonts/Hebrew-VGA8.psf.gz", good16);
  EXPECT_EQ(code, 0) << errors;
  EXPECT_TRUE(std::filesystem::file_size(path("out.cpp")) > 10000);
}

}  // namespace

}  // namespace chidon
