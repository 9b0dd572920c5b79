// Where the screen stands in the window and how it is scaled.

#include <gtest/gtest.h>

#include <utility>

#include "platform/common/screen_layout.h"

namespace chidon::platform {
namespace {

// A window size and an image size with the layout they have to give: the output's x, y, width and
// height in window pixels, then the whole-number pre-scale across and down.
struct LayoutCase {
  const char* rule;
  int drawableWidth, drawableHeight, sourceWidth, sourceHeight;
  bool integerScale;
  ScreenLayout expected;
};

// Without integer scaling the output is the largest centred 4:3 rectangle. At 1920x1080 its width
// is 1080 * 4 / 3 = 1440, the bars are (1920 - 1440) / 2 = 240, and the pre-scales 1440 / 320 =
// 4.5 and 1080 / 200 = 5.4 drop to 4 and 5. At 2000x1001 the width 1334.67 becomes 1335 and the
// left bar 332.5 becomes 332.
TEST(WindowLayout, ScreenStandsAt4to3OrWholeMultiples) {
  const LayoutCase cases[] = {
      {"a 4:3 window is filled; 1600x1200 is 5x6 whole pixels, no smoothing left",
       1600,
       1200,
       320,
       200,
       false,
       {{0, 0, 1600, 1200}, 5, 6}},
      {"a wide window has bars left and right", 1920, 1080, 320, 200, false, {{240, 0, 1440, 1080}, 4, 5}},
      {"a tall window has bars above and below", 1024, 1000, 320, 200, false, {{0, 116, 1024, 768}, 3, 3}},
      {"the 4:3 width is rounded to the nearest pixel",
       2000,
       1001,
       320,
       200,
       false,
       {{332, 0, 1335, 1001}, 4, 5}},
      {"text mode's 640x400 is shown at 4:3 too", 1600, 1200, 640, 400, false, {{0, 0, 1600, 1200}, 2, 3}},
      {"a window smaller than the screen still gets a pre-scale of 1",
       300,
       200,
       320,
       200,
       false,
       {{16, 0, 267, 200}, 1, 1}},
      {"integer scaling: square pixels at the largest multiple that fits",
       1920,
       1080,
       320,
       200,
       true,
       {{160, 40, 1600, 1000}, 5, 5}},
      {"integer scaling of text mode: the size graphics have at their multiple, 3 x 320x200, from text "
       "mode's whole multiple on",
       1024,
       768,
       640,
       400,
       true,
       {{32, 84, 960, 600}, 1, 1}},
      {"at an even multiple text mode's pixels are whole too",
       1400,
       900,
       640,
       400,
       true,
       {{60, 50, 1280, 800}, 2, 2}},
      {"graphics at that size, pixel for pixel", 1400, 900, 320, 200, true, {{60, 50, 1280, 800}, 4, 4}},
      {"a window that holds the graphics screen once shows text mode at that size as well",
       330,
       210,
       640,
       400,
       true,
       {{5, 5, 320, 200}, 1, 1}},
      {"integer scaling in a window too small for one multiple shrinks to fit",
       300,
       150,
       320,
       200,
       true,
       {{30, 0, 240, 150}, 1, 1}},
      {"nothing to draw in an empty window", 0, 600, 320, 200, false, {}},
      {"nothing to draw from an empty image", 800, 600, 0, 0, true, {}},
  };
  // The {} of the two empty rows is a default-made ScreenLayout, so an empty window or image has
  // to give exactly that.
  for (const LayoutCase& c : cases) {
    EXPECT_EQ(layoutScreen(c.drawableWidth, c.drawableHeight, c.sourceWidth, c.sourceHeight, c.integerScale),
              c.expected)
        << c.rule;
  }
}

TEST(WindowLayout, PreScaleNeverExceedsTheOutput) {
  // The smooth step only ever enlarges, by less than one multiple, whatever the window's size.
  for (int width = 320; width <= 2600; width += 37) {
    // The steps of 37 and 41 share no factor with the image sizes, so the windows tried leave many
    // different remainders.
    for (int height = 240; height <= 2000; height += 41) {
      for (const auto& [sourceWidth, sourceHeight] : {std::pair{320, 200}, std::pair{640, 400}}) {
        const ScreenLayout layout = layoutScreen(width, height, sourceWidth, sourceHeight, false);
        const int scaledWidth = sourceWidth * layout.preScaleX;
        const int scaledHeight = sourceHeight * layout.preScaleY;
        // Where the output is narrower than the image the pre-scale is still 1, and 640 pixels
        // would not fit in 320; the bounds therefore apply only from the image's own width on.
        if (layout.output.width >= sourceWidth) {
          EXPECT_LE(scaledWidth, layout.output.width);
          // With the bound above this leaves one possible pre-scale, the quotient rounded down:
          // for 1440 and 320, 4 * 320 = 1280 fits and 5 * 320 = 1600 does not.
          EXPECT_GT(scaledWidth + sourceWidth, layout.output.width);
        }
        if (layout.output.height >= sourceHeight) {
          EXPECT_LE(scaledHeight, layout.output.height);
          EXPECT_GT(scaledHeight + sourceHeight, layout.output.height);
        }
        // Outside the size conditions, so it holds for small windows too: rounding must not push
        // the output past the right or bottom edge.
        EXPECT_LE(layout.output.x + layout.output.width, width);
        EXPECT_LE(layout.output.y + layout.output.height, height);
      }
    }
  }
}

}  // namespace
}  // namespace chidon::platform
