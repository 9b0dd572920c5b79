// The game's loader against the plain model of its rules (reference_loader.h) on pictures of every shape:
// rows that run off the screen and come back, positions that wrap round as 16-bit words, interlaced
// images taller than the screen, data that runs past the image, codes of every width, streams cut short
// or damaged; and the hostile picture whose pixels lie almost all above the screen.

#include <gtest/gtest.h>

#include <random>

#include "picture_fixture.h"
#include "pictures/gif_loader.h"
#include "reference_loader.h"
#include "runtime/program.h"
#include "runtime/screen.h"

namespace chidon::fixtures {
namespace {

class GifLoaderShapesTest : public PictureTest {
 protected:
  // The loader and the model on the same file over the pattern screen: the same pixels, and the same
  // report or none.
  void expectAsTheRules(const Bytes& file, const std::string& what) {
    writeFile("shape.gif", file);
    prepareScreen();
    const std::optional<std::string> error = errorOf([] { showPicture("shape"); });
    const Screen64k drawn = video().graphics;
    const ReferenceResult expected = referenceLoad(file, patternScreen());
    Screen64k expectedScreen = expected.screen;
    if (expected.problem) {
      const std::string report = path("shape.gif").string() + ": " + *expected.problem;
      EXPECT_EQ(error, report) << what;
      // The report is written over the top rows by the runtime's own report.
      video().graphics = expected.screen;
      Screen::locate(1, 1);
      (void)errorOf([&report] { errorReport(report); });
      expectedScreen = video().graphics;
    } else {
      EXPECT_FALSE(error.has_value()) << what << ": " << *error;
    }
    if (drawn != expectedScreen) ADD_FAILURE() << what << ": " << differences(drawn, expectedScreen);
  }

  static std::string differences(const Screen64k& drawn, const Screen64k& expected) {
    int count = 0;
    std::string first;
    for (std::size_t at = 0; at < expected.size(); ++at) {
      if (drawn[at] == expected[at]) continue;
      if (count++ == 0) {
        first = "first at (" + std::to_string(at % 320) + ", " + std::to_string(at / 320) +
                "): " + std::to_string(drawn[at]) + " instead of " + std::to_string(expected[at]);
      }
    }
    return std::to_string(count) + " pixels differ, " + first;
  }
};

// The longest string of many colours the table holds with a minimum code size of 8 (1920 pixels), or a
// shorter one: each step a literal makes the string a pixel longer, then the string's own code puts it
// out (the entry that adds is never used). `stream` gets every pixel the codes stand for.
struct Chain {
  int code = 0;
  Bytes string;
  Bytes stream;
};

Chain growChain(TableCodes& codes, std::mt19937& random, std::size_t longest) {
  Chain chain;
  codes.clear();
  chain.code = static_cast<int>(random() % 256);
  codes.put(chain.code);
  chain.string.push_back(static_cast<std::uint8_t>(chain.code));
  chain.stream = chain.string;
  while (!codes.full() && chain.string.size() < longest) {
    const auto pixel = static_cast<std::uint8_t>(random() % 256);
    chain.code = codes.nextCode();
    codes.put(pixel);
    chain.stream.push_back(pixel);
    chain.string.push_back(pixel);
    codes.put(chain.code);
    chain.stream.insert(chain.stream.end(), chain.string.begin(), chain.string.end());
  }
  return chain;
}

Bytes repeatedString(std::mt19937& random) {
  TableCodes codes(8);
  const Chain chain = growChain(codes, random, 600);
  for (int i = 0; i < 300; ++i) codes.put(chain.code);
  return codes.subBlocks();
}

// Valid codes at random: literals, table entries (recent ones most, they are the long strings), the
// entry being made, now and then a clear.
Bytes randomCodes(std::mt19937& random, int minimumCodeSize) {
  TableCodes codes(minimumCodeSize);
  const auto literals = static_cast<unsigned>(codes.clearCode());
  codes.clear();
  codes.put(static_cast<int>(random() % literals));
  for (int i = 0; i < 400; ++i) {
    const int firstFree = codes.clearCode() + 2;
    const unsigned kind = random() % 100;
    if (kind < 2) {
      codes.clear();
      codes.put(static_cast<int>(random() % literals));
    } else if (kind < 30 || codes.nextCode() == firstFree) {
      codes.put(static_cast<int>(random() % literals));
    } else if (kind < 60) {
      codes.put(std::max(firstFree, codes.nextCode() - 1 - static_cast<int>(random() % 8)));
    } else {
      codes.put(firstFree +
                static_cast<int>(random() % static_cast<unsigned>(codes.nextCode() - firstFree + 1)));
    }
  }
  return codes.subBlocks();
}

// No leading clear code: the decoder starts from entry 0's string, so the first code can already be a
// string of two pixels, and each code then is the entry being made, a pixel longer than the last.
Bytes growingWithoutClear() {
  TableCodes codes(2);
  for (int i = 0; i < 400; ++i) codes.put(codes.nextCode());
  return codes.subBlocks();
}

Bytes garbage(std::mt19937& random) {
  CodeWriter writer;
  for (int i = 0; i < 500; ++i) writer.put(static_cast<int>(random() % 256), 8);
  return writer.subBlocks();
}

struct Shape {
  const char* rule;
  int left, top, width, height;  // as the file's 16-bit words
  bool interlaced;
};

struct Stream {
  const char* kind;
  int minimumCodeSize;
  Bytes data;
};

TEST_F(GifLoaderShapesTest, DrawsAsThePlainRulesOnPicturesOfEveryShape) {
  const Shape shapes[] = {
      {"the whole screen", 0, 0, 320, 200, false},
      {"at an offset, interlaced", 37, 21, 50, 30, true},
      {"left of the screen: columns before 0 are dropped", 65500, 40, 60, 10, false},
      {"rows of 65535 run off the right edge and come back at the left", 300, 10, 65535, 3, false},
      {"rows of 65535 from column -32768 reach the screen halfway", 0x8000, 4, 65535, 4, false},
      {"one column, interlaced, past the bottom", 10, 190, 1, 400, true},
      {"one pixel a row, interlaced, 65535 rows: every pass begins at once", 5, 0, 1, 65535, true},
      {"top 32767: the second row wraps round to -32768", 0, 32767, 100, 65535, false},
      {"top 32767, rows of one pixel: they wrap round and climb onto the screen", 0, 32767, 1, 65535, false},
      {"top 32000, rows of one pixel: the first row change is past the bottom", 0, 32000, 1, 65535, false},
      {"interlaced near the top of the word: rows wrap round", 5, 32765, 7, 20, true},
      {"below the screen: the first row change ends it", 0, 250, 10, 10, false},
      {"right of the screen", 400, 50, 30, 30, false},
      {"data past the image's last row draws nothing", 10, 10, 20, 5, false},
      {"interlaced, 3 rows", 7, 7, 9, 3, true},
      {"wider and taller than the screen from above its corner, interlaced", 65531, 65533, 400, 260, true},
      {"narrow rows from far above the screen", 0, 65536 - 3000, 3, 65535, false},
      {"interlaced from above the screen, 65535 rows: bottom above top", 0, 65436, 320, 65535, true},
  };
  std::mt19937 random(31);
  for (const Shape& shape : shapes) {
    const Stream streams[] = {
        {"a long string again and again", 8, repeatedString(random)},
        {"random codes of 9 to 12 bits", 8, randomCodes(random, 8)},
        {"random codes from 2 bits (minimum code size 1)", 1, randomCodes(random, 1)},
        {"random codes from 1 bit (minimum code size 0)", 0, randomCodes(random, 0)},
        {"random codes of 12 bits (minimum code size 11)", 11, randomCodes(random, 11)},
        {"bytes at random", 8, garbage(random)},
        {"longer and longer strings without a leading clear", 2, growingWithoutClear()},
    };
    for (const auto& [kind, minimumCodeSize, data] : streams) {
      const Bytes file = handMadeGif(8, shape.left, shape.top, shape.width, shape.height, minimumCodeSize,
                                     data, shape.interlaced);
      const std::string what = std::string(shape.rule) + ", " + kind;
      expectAsTheRules(file, what);
      // Cut inside the data: wherever the codes then run out, the report is the one of that byte.
      const std::size_t dataStart = file.size() - data.size() - 1;
      for (int cut = 0; cut < 3; ++cut) {
        const std::size_t length = dataStart + random() % (data.size() + 1);
        expectAsTheRules(Bytes(file.begin(), file.begin() + static_cast<long>(length)),
                         what + ", cut at byte " + std::to_string(length));
      }
    }
  }
}

// Where a pixel of the stream lands when the image starts at column 0 and its rows are not interlaced.
Screen64k placedStream(const Screen64k& background, int top, int width, std::int64_t pixels,
                       const std::function<std::uint8_t(std::int64_t)>& pixel) {
  Screen64k screen = background;
  for (int y = 0; y < runtime::kScreenHeight; ++y) {
    for (int x = 0; x < std::min(width, runtime::kScreenWidth); ++x) {
      const std::int64_t at = std::int64_t{y - top} * width + x;
      if (at >= 0 && at < pixels) screen[static_cast<std::size_t>(y * 320 + x)] = pixel(at);
    }
  }
  return screen;
}

TEST_F(GifLoaderShapesTest, TheHostilePictureBroughtNearDrawsAsThePlainRules) {
  // The hostile picture's shape, 65535 pixels square, 20 rows above the screen instead of 32768, so that
  // the plain rules reach the screen in a few million pixels: the 1920-pixel string of many colours
  // again and again.
  std::mt19937 random(37);
  TableCodes codes(8);
  const Chain chain = growChain(codes, random, 4096);
  ASSERT_EQ(chain.string.size(), 1920u);
  for (int i = 0; i < 1500; ++i) codes.put(chain.code);
  const Bytes file = handMadeGif(8, 0, -20, 65535, 65535, 8, codes.subBlocks());

  expectAsTheRules(file, "20 rows above the screen");

  const std::int64_t pixels = static_cast<std::int64_t>(chain.stream.size()) + 1500 * 1920;
  const Screen64k expected = placedStream(patternScreen(), -20, 65535, pixels, [&](std::int64_t at) {
    const auto built = static_cast<std::int64_t>(chain.stream.size());
    return at < built ? chain.stream[static_cast<std::size_t>(at)]
                      : chain.string[static_cast<std::size_t>((at - built) % 1920)];
  });
  EXPECT_TRUE(video().graphics == expected);
}

TEST_F(GifLoaderShapesTest, TheHostilePictureAtFullSizeFillsTheScreenWithItsLastRows) {
  // Top 0x8000: 32768 rows of 65535 pixels above the screen, then 200 rows on it. 1.7 MB of 12-bit
  // codes of the 1920-pixel string make 2170 million pixels, a little more than that.
  std::mt19937 random(41);
  TableCodes codes(8);
  const Chain chain = growChain(codes, random, 4096);
  constexpr std::int64_t kRepeats = 1'130'000;
  for (std::int64_t i = 0; i < kRepeats; ++i) codes.put(chain.code);
  writeFile("hostile.gif", handMadeGif(8, 0, 0x8000, 65535, 65535, 8, codes.subBlocks()));
  prepareScreen();

  const std::optional<std::string> error = errorOf([] { showPicture("hostile"); });

  EXPECT_FALSE(error.has_value()) << *error;
  const auto built = static_cast<std::int64_t>(chain.stream.size());
  const Screen64k expected =
      placedStream(patternScreen(), -32768, 65535, built + kRepeats * 1920, [&](std::int64_t at) {
        return at < built ? chain.stream[static_cast<std::size_t>(at)]
                          : chain.string[static_cast<std::size_t>((at - built) % 1920)];
      });
  ASSERT_GT(built + kRepeats * 1920, (32768 + 200) * std::int64_t{65535}) << "the data reaches row 199";
  EXPECT_TRUE(video().graphics == expected);
}

}  // namespace
}  // namespace chidon::fixtures
