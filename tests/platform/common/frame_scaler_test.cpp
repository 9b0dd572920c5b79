// The screen drawn into a window in one pass: the same picture as stretching by whole multiples with
// nearest neighbour and then smoothly to the window's rectangle, black around it, and after the first
// frame only where the screen changed.

#include "platform/common/frame_scaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace chidon::platform {
namespace {

constexpr std::uint32_t kBlack = 0xFF000000u;

}  // namespace

// gtest finds PrintTo through the namespace of its argument, and that lookup ignores names in an
// unnamed namespace. That is why the unnamed one is closed before this function and opened again
// after it.
void PrintTo(const ScaleTap& tap, std::ostream* out) {
  *out << "{" << tap.first << ", " << tap.weight << "}";
}

namespace {

// A screen of width x height whose pixels are spread over 16 colours, each colour's channels different.
runtime::IndexedImage screen(int width, int height, int seed = 1) {
  runtime::IndexedImage image;
  image.width = width;
  image.height = height;
  // Going along a row the index moves by 7 modulo 16, so side by side pixels always differ and 16
  // in a row use every index once: 1, 8, 15, 6 and so on for seed 1.
  for (int i = 0; i < width * height; ++i)
    image.pixels.push_back(static_cast<std::uint8_t>((i * 7 + seed) % 16));
  return image;
}

// Made once: the reference reads it for each channel of each pixel.
const PixelColours& colours() {
  static const PixelColours table = [] {
    PixelColours t{};
    // For the 16 indexes that screen() uses, each channel takes 16 different values, so a wrong
    // index shows in every channel. Index 3 gives 48, 228 and 120, that is 0xFF30E478.
    for (std::uint32_t i = 0; i < 256; ++i)
      t[i] = 0xFF000000u | (i * 16 % 256) << 16 | (255 - i * 9 % 256) << 8 | (i * 40 % 256);
    return t;
  }();
  return table;
}

// A window's memory, filled beforehand with a value whose top byte is 0x5A. Neither kBlack nor the
// colour table has that byte, so a pixel never written cannot pass for a black bar or an exact
// colour. buffer() points into the vector, which must not be resized while it is in use.
struct Window {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  explicit Window(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w * h), 0x5A5A5A5Au) {}
  PixelBuffer buffer() { return {pixels.data(), width, height, width}; }
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

int channel(std::uint32_t pixel, int c) {
  return static_cast<int>((pixel >> (8 * c)) & 0xFF);
}

// The two steps done separately in floating point: nearest neighbour to whole multiples, then linear
// from pixel centre to pixel centre, the edges held.
double reference(const runtime::IndexedImage& image, const ScreenLayout& layout, int x, int y, int c) {
  const PixelColours& table = colours();
  const int stretchedWidth = image.width * layout.preScaleX;
  const int stretchedHeight = image.height * layout.preScaleY;
  // The right and lower neighbours of the last pixel lie one past the edge; holding them there
  // repeats the edge pixel.
  const auto stretched = [&](int sx, int sy) {
    sx = std::clamp(sx, 0, stretchedWidth - 1);
    sy = std::clamp(sy, 0, stretchedHeight - 1);
    const std::uint8_t index =
        image.pixels[static_cast<std::size_t>(sy / layout.preScaleY * image.width + sx / layout.preScaleX)];
    return static_cast<double>(channel(table[index], c));
  };
  // Maps the centre of an output pixel onto the stretched picture. For 5 pixels stretched to 10
  // and shown in 13, column 2 gives 2.5 * 10 / 13 - 0.5 = 1.42: 58% of stretched pixel 1 (screen
  // pixel 0) and 42% of stretched pixel 2 (screen pixel 1). Column 12 gives 9.12 and is held at 9.
  const double u =
      std::clamp((x + 0.5) * stretchedWidth / layout.output.width - 0.5, 0.0, stretchedWidth - 1.0);
  const double v =
      std::clamp((y + 0.5) * stretchedHeight / layout.output.height - 0.5, 0.0, stretchedHeight - 1.0);
  const int u0 = static_cast<int>(std::floor(u));
  const int v0 = static_cast<int>(std::floor(v));
  const double fu = u - u0;
  const double fv = v - v0;
  const double top = stretched(u0, v0) * (1 - fu) + stretched(u0 + 1, v0) * fu;
  const double bottom = stretched(u0, v0 + 1) * (1 - fu) + stretched(u0 + 1, v0 + 1) * fu;
  return top * (1 - fv) + bottom * fv;
}

// Where the window differs from the two steps by more than the rounding of 256ths (or is not black
// outside the picture): the first few, one a line; empty when nowhere.
std::string differencesFromTwoSteps(const Window& window, const runtime::IndexedImage& image,
                                    const ScreenLayout& layout) {
  std::ostringstream out;
  int shown = 0;
  for (int y = 0; y < window.height && shown < 5; ++y) {
    for (int x = 0; x < window.width && shown < 5; ++x) {
      const Rect& r = layout.output;
      const bool inside = x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
      if (!inside) {
        // Bars are compared as whole 32-bit values, with no tolerance; inside the picture the
        // three low channels are compared and the top byte is not.
        if (window.at(x, y) != kBlack)
          out << "(" << x << ", " << y << ") outside the picture is not black\n", ++shown;
        continue;
      }
      for (int c = 0; c < 3; ++c) {
        // The reference counts from the corner of the picture, not of the window.
        const double expected = reference(image, layout, x - r.x, y - r.y, c);
        if (std::abs(channel(window.at(x, y), c) - expected) > 2.0) {
          out << "(" << x << ", " << y << ") channel " << c << ": " << channel(window.at(x, y), c) << " for "
              << expected << "\n";
          ++shown;
          // One line a pixel, even if several channels are off, so five lines name five places.
          break;
        }
      }
    }
  }
  return out.str();
}

TEST(FrameScaler, OnePassDrawsWhatTheTwoStepsWould) {
  struct Case {
    const char* rule;
    int sourceWidth, sourceHeight, windowWidth, windowHeight;
    ScreenLayout layout;
  };
  // Each layout is the output rectangle followed by the two whole multiples. In the case with
  // bars, 4x4 becomes 12x8 and then 13x10 at (3, 2) in a 20x14 window, which leaves 3 columns on
  // the left, 4 on the right, and 2 rows above and below.
  const Case cases[] = {
      {"whole multiples only: each screen pixel a block of one colour", 4, 3, 12, 6, {{0, 0, 12, 6}, 3, 2}},
      {"the smooth step mixes neighbouring blocks where they meet", 5, 4, 13, 11, {{0, 0, 13, 11}, 2, 2}},
      {"smooth in one direction only, exact in the other", 6, 3, 18, 7, {{0, 0, 18, 7}, 3, 2}},
      {"black bars around a picture that does not fill the window", 4, 4, 20, 14, {{3, 2, 13, 10}, 3, 2}},
      {"a window smaller than the screen shrinks it", 8, 6, 5, 4, {{0, 0, 5, 4}, 1, 1}},
      {"the graphics screen at 4:3 in 1024x768", 320, 200, 1024, 768, {{0, 0, 1024, 768}, 3, 3}},
  };
  for (const Case& c : cases) {
    const runtime::IndexedImage image = screen(c.sourceWidth, c.sourceHeight);
    Window window(c.windowWidth, c.windowHeight);
    // A new scaler for each case makes every draw a first frame, which must report the whole
    // window, bars included.
    FrameScaler scaler;
    const Rect drawn = scaler.draw(image, colours(), kBlack, c.layout, window.buffer(), false);
    EXPECT_EQ(drawn, (Rect{0, 0, c.windowWidth, c.windowHeight})) << c.rule << ": the first frame is whole";
    EXPECT_EQ(differencesFromTwoSteps(window, image, c.layout), "") << c.rule;
  }
}

TEST(FrameScaler, WholeMultiplesCopyTheColoursExactly) {
  const runtime::IndexedImage image = screen(320, 200);
  Window window(1600, 1200);
  FrameScaler scaler;
  (void)scaler.draw(image, colours(), kBlack, {{0, 0, 1600, 1200}, 5, 6}, window.buffer(), false);
  // Counted and checked once, since an expectation for each of the 1,920,000 pixels could flood
  // the output. The comparison is exact and takes in the top byte.
  int wrong = 0;
  for (int y = 0; y < 1200; ++y) {
    for (int x = 0; x < 1600; ++x) {
      wrong += window.at(x, y) != colours()[image.pixels[static_cast<std::size_t>(y / 6 * 320 + x / 5)]];
    }
  }
  EXPECT_EQ(wrong, 0) << "1600x1200 is 5x6 for each screen pixel, with nothing mixed";
}

TEST(FrameScaler, AfterTheFirstFrameOnlyWhatChangedIsDrawnAgain) {
  const ScreenLayout layout{{2, 1, 37, 29}, 3, 2};  // 12x10 stretched to 36x20, then to 37x29
  const runtime::IndexedImage first = screen(12, 10);
  struct Case {
    const char* rule;
    runtime::IndexedImage next;
    PixelColours colours;
    bool redrawAll;
    bool whole;  // the whole window is drawn; otherwise only a part
  };
  runtime::IndexedImage onePixel = first;
  // Row 5, column 7. The exclusive or turns index 6 into 9: it always changes the value and stays
  // within the 16 colours in use.
  onePixel.pixels[5 * 12 + 7] ^= 0x0F;
  runtime::IndexedImage twoCorners = first;
  twoCorners.pixels[0] ^= 0x01;
  twoCorners.pixels[12 * 10 - 1] ^= 0x01;
  PixelColours oneColourChanged = colours();
  // Inverts the three colour channels and keeps the top byte. The index comes from the picture
  // itself, so the changed colour is sure to be on the screen.
  oneColourChanged[first.pixels[0]] ^= 0x00FFFFFFu;
  const Case cases[] = {
      {"one pixel changed: the window pixels it reaches", onePixel, colours(), false, false},
      {"two far corners changed: one rectangle around both", twoCorners, colours(), false, false},
      {"a colour changed: everything", first, oneColourChanged, false, true},
      {"a redraw asked for: everything", first, colours(), true, true},
  };
  for (const Case& c : cases) {
    // Window and scaler are new for each case and draw the first screen together, so the second
    // draw starts from a known picture and not from what the case before left.
    Window window(41, 31);
    FrameScaler scaler;
    (void)scaler.draw(first, colours(), kBlack, layout, window.buffer(), false);
    const std::vector<std::uint32_t> before = window.pixels;
    const Rect drawn = scaler.draw(c.next, c.colours, kBlack, layout, window.buffer(), c.redrawAll);

    // The yardstick is a whole draw of the new screen by a scaler with no history. The windows
    // must match bit for bit, so a partial draw has to blend the edges of its rectangle just as a
    // whole one does.
    Window fresh(41, 31);
    FrameScaler freshScaler;
    (void)freshScaler.draw(c.next, c.colours, kBlack, layout, fresh.buffer(), false);
    EXPECT_EQ(window.pixels, fresh.pixels) << c.rule << ": the window shows the new screen";
    if (c.whole) {
      EXPECT_EQ(drawn, (Rect{0, 0, 41, 31})) << c.rule;
      continue;
    }
    EXPECT_GT(drawn.width * drawn.height, 0) << c.rule;
    // Holds even for the two far corners: the whole picture is 37 * 29 = 1073 pixels, while the
    // window with its bars is 41 * 31 = 1271.
    EXPECT_LT(drawn.width * drawn.height, 41 * 31) << c.rule;
    // Compared with the window before the second draw, not with the fresh one: a pixel that
    // changed outside the returned rectangle counts even if its new colour is right.
    int touchedOutside = 0;
    for (int y = 0; y < 31; ++y) {
      for (int x = 0; x < 41; ++x) {
        const bool inside =
            x >= drawn.x && x < drawn.x + drawn.width && y >= drawn.y && y < drawn.y + drawn.height;
        touchedOutside += !inside && window.at(x, y) != before[static_cast<std::size_t>(y * 41 + x)];
      }
    }
    EXPECT_EQ(touchedOutside, 0) << c.rule << ": nothing changed outside the rectangle it names";
  }
}

TEST(FrameScaler, AnUnchangedScreenDrawsNothing) {
  const runtime::IndexedImage image = screen(8, 5);
  const ScreenLayout layout{{0, 0, 20, 15}, 2, 3};
  Window window(20, 15);
  FrameScaler scaler;
  (void)scaler.draw(image, colours(), kBlack, layout, window.buffer(), false);
  // Overwrites the window without the scaler's knowledge. The marker's top byte, 0x01, is in no
  // colour drawn here, so any pixel written by the next draw lowers the count.
  std::fill(window.pixels.begin(), window.pixels.end(), 0x01020304u);
  EXPECT_EQ(scaler.draw(image, colours(), kBlack, layout, window.buffer(), false), Rect{});
  EXPECT_EQ(std::count(window.pixels.begin(), window.pixels.end(), 0x01020304u), 20 * 15)
      << "not one pixel written";
  // The same screen with only the layout changed. The picture is now 14 rows high, so the last of
  // the 15 rows turns into a bar and has to be drawn too.
  EXPECT_EQ(scaler.draw(image, colours(), kBlack, {{0, 0, 20, 14}, 2, 2}, window.buffer(), false),
            (Rect{0, 0, 20, 15}))
      << "a new layout draws everything";
}

TEST(FrameScaler, TapsHoldTheScreenPixelAndTheWeightOfTheNext) {
  struct Case {
    const char* rule;
    int sourceSize, preScale, outputSize;
    std::vector<ScaleTap> expected;
  };
  // Weights are in 256ths, so 128 is an even mix of first and the pixel after it. In the second
  // case 0.7 lies between stretched pixels 0 and 1, both copies of screen pixel 0, which is why
  // its weight is 0. A source of size 0 gives an empty list, whatever the output size.
  const Case cases[] = {
      {"an exact multiple repeats each pixel", 2, 3, 6, {{0, 0}, {0, 0}, {0, 0}, {1, 0}, {1, 0}, {1, 0}}},
      // 2 pixels stretched to 4, then to 5: centres at -0.1 (held at 0), 0.7, 1.5, 2.3 and 3.1 (held at 3)
      // of the four; only 1.5 lies between the two screen pixels' blocks
      {"the smooth step weighs the next pixel only across a block's edge",
       2,
       2,
       5,
       {{0, 0}, {0, 0}, {0, 128}, {1, 0}, {1, 0}}},
      {"nothing to stretch", 0, 2, 5, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(scaleTaps(c.sourceSize, c.preScale, c.outputSize), c.expected) << c.rule;
}

}  // namespace
}  // namespace chidon::platform
