// The game's GIF loader against giflib's decoder, on files written with giflib's encoder and on files
// made by hand for the cases an encoder does not produce.

#include <gtest/gtest.h>

#include <random>

#include "picture_fixture.h"
#include "pictures/gif_loader.h"
#include "runtime/screen.h"

namespace chidon::fixtures {
namespace {

class GifLoaderTest : public PictureTest {
 protected:
  // Draws the file with the game's loader over the pattern screen and expects a normal return.
  void load(const std::string& name) {
    prepareScreen();
    const std::optional<std::string> error = errorOf([&] { showPicture(name); });
    EXPECT_FALSE(error.has_value()) << *error;
  }

  // The colour table went in divided by 4 from entry 0; the entries after it kept their colours.
  void expectColours(const std::vector<Colour>& colours) {
    const DacEntries before = patternDac();
    for (std::size_t i = 0; i < 256; ++i) {
      const Colour expected = i < colours.size() ? Colour{static_cast<std::uint8_t>(colours[i][0] / 4),
                                                          static_cast<std::uint8_t>(colours[i][1] / 4),
                                                          static_cast<std::uint8_t>(colours[i][2] / 4)}
                                                 : before[i];
      ASSERT_EQ(video().dac.entries[i], expected) << "entry " << i;
    }
    EXPECT_EQ(video().dac.writeIndex, colours.size() % 256);
    EXPECT_EQ(video().dac.writeComponent, 0);
  }

  // An error report, when there is one, names the file.
  void expectReportOn(const std::optional<std::string>& error, const std::string& name) const {
    if (error) {
      EXPECT_EQ(error->rfind(path(name).string() + ": ", 0), 0u) << *error;
    }
  }

  // No pixel outside the rectangle, on rows from firstRow down, differs from the pattern.
  // The pixels are compared plainly and the first that differs is reported: the damaged-file tests
  // call this after each of a thousand loads.
  void expectUntouchedOutside(int left, int top, int width, int height, int firstRow) {
    const std::uint8_t* pattern = patternScreen().data();
    const std::uint8_t* shown = video().graphics.data();
    for (int y = firstRow; y < runtime::kScreenHeight; ++y) {
      for (int x = 0; x < runtime::kScreenWidth; ++x) {
        if (x >= left && x < left + width && y >= top && y < top + height) continue;
        const std::size_t at = static_cast<std::size_t>(y * runtime::kScreenWidth + x);
        if (shown[at] != pattern[at]) {
          FAIL() << "pixel (" << x << ", " << y << ") is " << int{shown[at]} << ", the pattern's "
                 << int{pattern[at]};
        }
      }
    }
  }
};

struct DrawCase {
  const char* rule;
  int left, top, width, height, colourBits;
  bool interlaced;
  bool extensions;
  bool flat;  // one colour throughout: long runs, codes that refer to the entry being made
};

TEST_F(GifLoaderTest, DrawsWhatGiflibDecodesAndLoadsTheColours) {
  const DrawCase cases[] = {
      {"at an offset; the rest of the screen untouched", 37, 21, 50, 30, 8, false, false, false},
      {"interlaced, in four passes", 3, 5, 64, 45, 8, true, false, false},
      {"wider than the screen: cut at column 319, each row from left", 10, 4, 400, 20, 8, false, false,
       false},
      {"taller than the screen: rows down to 199", 5, 150, 30, 120, 8, false, false, false},
      {"interlaced and taller: the first pass crosses row 199 and ends it", 0, 0, 40, 250, 8, true, false,
       false},
      {"interlaced, crossing row 199 in the third pass", 100, 190, 30, 12, 8, true, false, false},
      {"two colours", 1, 2, 17, 9, 1, false, false, false},
      {"four colours, interlaced", 250, 180, 33, 7, 2, true, false, false},
      {"extensions before the image change nothing", 12, 30, 40, 25, 4, false, true, false},
      {"a noisy screen fills the table again and again", 0, 0, 320, 200, 8, false, false, false},
      {"one colour throughout", 20, 10, 100, 60, 8, false, false, true},
      {"interlaced, 1 row", 7, 7, 9, 1, 8, true, false, false},
      {"interlaced, 2 rows", 7, 7, 9, 2, 8, true, false, false},
      {"interlaced, 3 rows", 7, 7, 9, 3, 8, true, false, false},
      {"interlaced, 4 rows", 7, 7, 9, 4, 8, true, false, false},
      {"interlaced, 5 rows", 7, 7, 9, 5, 8, true, false, false},
      {"left of the screen (left 65500 is -36): columns before 0 dropped", 65500, 40, 60, 10, 8, false, false,
       false},
  };
  for (const DrawCase& c : cases) {
    SCOPED_TRACE(c.rule);
    GifImage image = noisyImage(c.left, c.top, c.width, c.height, c.colourBits, c.interlaced, 7);
    image.extensions = c.extensions;
    if (c.flat) std::fill(image.pixels.begin(), image.pixels.end(), 1);
    encodeWithGiflib(image, path("pic.gif"));
    const DecodedImage decoded = decodeWithGiflib(path("pic.gif"));
    ASSERT_EQ(decoded.pixels, image.pixels);

    load("pic");

    EXPECT_EQ(video().mode, runtime::VideoMode::Graphics);
    EXPECT_TRUE(video().graphics == drawnOver(patternScreen(), decoded));
    expectColours(image.colours);
  }
}

TEST_F(GifLoaderTest, WithoutAColourTableTheDacIsLeftAsItWas) {
  GifImage image = noisyImage(40, 50, 30, 20, 8, false, 3);
  image.colourTable = false;
  encodeWithGiflib(image, path("plain.gif"));

  load("plain");

  EXPECT_TRUE(video().graphics == drawnOver(patternScreen(), decodeWithGiflib(path("plain.gif"))));
  EXPECT_TRUE(video().dac.entries == patternDac());
  EXPECT_EQ(video().dac.writeIndex, 77);
}

TEST_F(GifLoaderTest, NamesWithoutADotGetGifAndOthersAreOpenedAsTheyStand) {
  struct NameCase {
    const char* given;
    const char* file;
  };
  const GifImage image = noisyImage(0, 0, 8, 8, 2, false, 5);
  const Bytes bytes = encodeWithGiflib(image, path("model.gif"));
  for (const NameCase& c :
       {NameCase{"map", "map.gif"}, NameCase{"map.gif", "map.gif"}, NameCase{"Logo", "Logo.gif"},
        NameCase{"pic.v2", "pic.v2"}, NameCase{"a.b.c", "a.b.c"}}) {
    writeFile(c.file, bytes);
    load(c.given);
    EXPECT_EQ(video().graphics[0], image.pixels[0]) << c.given;
    std::filesystem::remove(path(c.file));
  }
  runtime::resetMachine();
  runtime::machine().dataDirectory = path("").string();
  const std::optional<std::string> error = errorOf([] { showPicture("absent"); });
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->rfind(path("absent.gif").string() + ": ", 0), 0u) << *error;
}

TEST_F(GifLoaderTest, TheSignatureIsNotCompared) {
  const GifImage image = noisyImage(9, 9, 20, 20, 8, true, 11);
  Bytes bytes = encodeWithGiflib(image, path("pic.gif"));
  const DecodedImage decoded = decodeWithGiflib(path("pic.gif"));
  std::copy_n("PICT01", 6, bytes.begin());
  writeFile("pic.gif", bytes);

  load("pic");

  EXPECT_TRUE(video().graphics == drawnOver(patternScreen(), decoded));
}

TEST_F(GifLoaderTest, RefusalsEndTheProgramBeforeAnythingIsDrawn) {
  // A 4-colour file: header 13 bytes, table 12, the descriptor from byte 25, its packed byte at 34 and
  // the minimum code size at 35.
  const Bytes good = encodeWithGiflib(noisyImage(0, 0, 8, 4, 2, false, 1), path("model.gif"));
  ASSERT_EQ(good[25], 0x2C);
  struct Refusal {
    const char* what;
    std::function<void(Bytes&)> spoil;
    const char* message;
  };
  const std::vector<Refusal> refusals{
      {"pixel aspect ratio not 0", [](Bytes& b) { b[12] = 49; }, "Bad screen descriptor."},
      {"trailer right after the colour table",
       [](Bytes& b) {
         b.resize(25);
         b.push_back(0x3B);
       },
       "Unknown extension type."},
      {"a block that is neither image nor extension", [](Bytes& b) { b[25] = 0x2B; },
       "Unknown extension type."},
      {"an extension, then the trailer",
       [](Bytes& b) {
         b.resize(25);
         b.insert(b.end(), {0x21, 0xFE, 2, 'h', 'i', 0, 0x3B});
       },
       "Unknown extension type."},
      {"a local colour table", [](Bytes& b) { b[34] |= 0x80; }, "Can't handle local colormaps."},
      {"width 0", [](Bytes& b) { b[30] = b[31] = 0; }, "picture has a width or height of 0"},
      {"height 0", [](Bytes& b) { b[32] = b[33] = 0; }, "picture has a width or height of 0"},
      {"minimum code size 12", [](Bytes& b) { b[35] = 12; }, "picture code size above 11 bits"},
  };
  for (const Refusal& r : refusals) {
    Bytes bytes = good;
    r.spoil(bytes);
    writeFile("bad.gif", bytes);
    runtime::resetMachine();
    runtime::machine().dataDirectory = path("").string();
    video().graphics = patternScreen();
    video().dac.entries = patternDac();

    const std::optional<std::string> error = errorOf([] { showPicture("bad"); });

    ASSERT_TRUE(error.has_value()) << r.what;
    EXPECT_EQ(*error, path("bad.gif").string() + ": " + r.message) << r.what;
    EXPECT_EQ(video().mode, runtime::VideoMode::Text) << r.what;
    EXPECT_TRUE(video().graphics == patternScreen()) << r.what;
    EXPECT_TRUE(video().dac.entries == patternDac()) << r.what;
  }
}

// Image data written code by code for an image of 4 x 2 at (10, 20) with 256 colours (9-bit codes:
// clear 256, end 257, first table entry 258).
struct StreamCase {
  const char* rule;
  std::vector<int> codes;
  Bytes pixels;  // drawn from (10, 20) on, row after row
};

TEST_F(GifLoaderTest, DecodesHandMadeCodes) {
  const StreamCase cases[] = {
      {"a clear code followed by the end code draws nothing", {256, 257}, {}},
      {"clear codes in a row reset the table as often", {256, 256, 7, 257}, {7}},
      {"a table code right after a clear ends the decoding quietly", {256, 258, 5, 257}, {}},
      {"a code beyond the next entry ends the decoding quietly", {256, 5, 7, 300, 9, 257}, {5, 7}},
      {"a code equal to the next entry: the last string and its first pixel",
       {256, 5, 258, 259, 257},
       {5, 5, 5, 5, 5, 5}},
      {"data without a leading clear code", {1, 2, 3, 257}, {1, 2, 3}},
  };
  for (const StreamCase& c : cases) {
    SCOPED_TRACE(c.rule);
    CodeWriter writer;
    for (int code : c.codes) writer.put(code, 9);
    writeFile("hand.gif", handMadeGif(8, 10, 20, 4, 2, 8, writer.subBlocks()));

    load("hand");

    Screen64k expected = patternScreen();
    for (std::size_t i = 0; i < c.pixels.size(); ++i) {
      expected[(20 + i / 4) * 320 + 10 + i % 4] = c.pixels[i];
    }
    EXPECT_TRUE(video().graphics == expected);
    EXPECT_EQ(video().dac.entries[255], (Colour{63, 63, 63})) << "the colours are loaded in every case";
  }
}

// Literal codes only, with the widths the decoder expects: every code after the first adds an entry,
// so the table fills without a clear code and the codes stay 12 bits wide from then on.
CodeWriter literalCodes(const Bytes& pixels, bool endCode) {
  CodeWriter writer;
  int width = 9;
  int nextCode = 258;
  int maxCode = 511;
  writer.put(256, width);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    writer.put(pixels[i], width);
    if (i > 0 && nextCode < 4096) {
      ++nextCode;
      if (nextCode > maxCode && width < 12) {
        ++width;
        maxCode = 2 * maxCode + 1;
      }
    }
  }
  if (endCode) writer.put(257, width);
  return writer;
}

TEST_F(GifLoaderTest, AFullTableKeepsTwelveBitCodesWithoutNewEntries) {
  const GifImage noise = noisyImage(0, 0, 100, 50, 8, false, 9);  // 5000 codes: the table fills at 3839
  writeFile("full.gif", handMadeGif(8, 30, 40, 100, 50, 8, literalCodes(noise.pixels, true).subBlocks()));
  const DecodedImage decoded = decodeWithGiflib(path("full.gif"));
  ASSERT_EQ(decoded.pixels, noise.pixels);

  load("full");

  EXPECT_TRUE(video().graphics == drawnOver(patternScreen(), decoded));
}

TEST_F(GifLoaderTest, StopsAfterRow199WithoutReadingFurther) {
  // 200 rows from the top and the file ends right after the code that completes row 199: no end code,
  // no terminator, no trailer.
  const GifImage noise = noisyImage(0, 0, 3, 200, 8, false, 13);
  Bytes bytes = handMadeGif(8, 0, 0, 3, 200, 8, literalCodes(noise.pixels, false).subBlocks(false));
  bytes.pop_back();
  writeFile("tall.gif", bytes);

  load("tall");

  DecodedImage expected{0, 0, 3, 200, false, noise.pixels};
  EXPECT_TRUE(video().graphics == drawnOver(patternScreen(), expected));
}

TEST_F(GifLoaderTest, ReadsNothingAfterTheEndCode) {
  const GifImage image = noisyImage(60, 70, 25, 15, 8, false, 17);
  Bytes bytes = encodeWithGiflib(image, path("one.gif"));
  const DecodedImage decoded = decodeWithGiflib(path("one.gif"));
  bytes.resize(bytes.size() - 2);  // no terminator block, no trailer
  writeFile("one.gif", bytes);

  load("one");

  EXPECT_TRUE(video().graphics == drawnOver(patternScreen(), decoded));
}

TEST_F(GifLoaderTest, ImageDataThatEndsWithoutAnEndCodeIsReported) {
  CodeWriter writer;
  for (int code : {256, 1, 2, 3}) writer.put(code, 9);
  // Below the rows the report is written over: the pixels before the data ran out, part of a row, are
  // drawn all the same.
  writeFile("short.gif", handMadeGif(8, 10, 150, 4, 2, 8, writer.subBlocks()));
  prepareScreen();

  const std::optional<std::string> error = errorOf([] { showPicture("short"); });

  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(*error, path("short.gif").string() + ": picture data ends too soon");
  for (std::size_t x = 0; x < 3; ++x) EXPECT_EQ(video().graphics[150 * 320 + 10 + x], x + 1) << "pixel " << x;
  expectUntouchedOutside(10, 150, 3, 1, 100);
}

// A picture at (200, 150) with its extensions, for the damaged-file tests. Error reports are written at
// the text cursor at the top of the screen, so the rows from 100 down show what the loader wrote.
constexpr int kDamagedLeft = 200, kDamagedTop = 150, kDamagedWidth = 23, kDamagedHeight = 17;

Bytes damagedModel(const std::filesystem::path& at, bool extensions) {
  GifImage image = noisyImage(kDamagedLeft, kDamagedTop, kDamagedWidth, kDamagedHeight, 8, true, 19);
  image.extensions = extensions;
  return encodeWithGiflib(image, at);
}

TEST_F(GifLoaderTest, ACutFileIsReportedUnlessOnlyTheClosingBytesAreMissing) {
  const Bytes whole = damagedModel(path("model.gif"), true);
  for (std::size_t length = 0; length < whole.size(); ++length) {
    writeFile("cut.gif", Bytes(whole.begin(), whole.begin() + static_cast<long>(length)));
    prepareScreen();

    const std::optional<std::string> error = errorOf([] { showPicture("cut"); });

    // Only the terminator block and the trailer follow the end code.
    EXPECT_EQ(error.has_value(), length < whole.size() - 2) << "cut at " << length;
    expectReportOn(error, "cut.gif");
    expectUntouchedOutside(kDamagedLeft, kDamagedTop, kDamagedWidth, kDamagedHeight, 100);
  }
}

TEST_F(GifLoaderTest, DamagedImageDataNeverDrawsOutsideTheImage) {
  const Bytes whole = damagedModel(path("model.gif"), false);
  // Header, colour table, descriptor and minimum code size come first.
  const std::size_t dataStart = 13 + 768 + 10 + 1;
  ASSERT_EQ(whole[13 + 768], 0x2C);
  std::mt19937 generator(23);
  for (int round = 0; round < 400; ++round) {
    Bytes bytes = whole;
    const int flips = 1 + static_cast<int>(generator() % 3);
    for (int f = 0; f < flips; ++f) {
      bytes[dataStart + generator() % (bytes.size() - dataStart)] ^=
          static_cast<std::uint8_t>(1 + generator() % 255);
    }
    writeFile("flip.gif", bytes);
    prepareScreen();

    const std::optional<std::string> error = errorOf([] { showPicture("flip"); });

    expectReportOn(error, "flip.gif");
    expectUntouchedOutside(kDamagedLeft, kDamagedTop, kDamagedWidth, kDamagedHeight, 100);
  }
}

TEST_F(GifLoaderTest, DamageAnywhereEndsInAReportOrANormalReturn) {
  const Bytes whole = damagedModel(path("model.gif"), true);
  std::mt19937 generator(29);
  for (int round = 0; round < 400; ++round) {
    Bytes bytes = whole;
    const int flips = 1 + static_cast<int>(generator() % 4);
    for (int f = 0; f < flips; ++f) {
      bytes[generator() % bytes.size()] ^= static_cast<std::uint8_t>(1 << (generator() % 8));
    }
    writeFile("flip.gif", bytes);
    prepareScreen();

    const std::optional<std::string> error = errorOf([] { showPicture("flip"); });

    expectReportOn(error, "flip.gif");
  }
}

}  // namespace
}  // namespace chidon::fixtures
