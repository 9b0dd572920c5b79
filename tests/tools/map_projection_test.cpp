// The projection that draws the map and places its questions: known places fall inside the map
// rectangle, on land, where they lie relative to each other.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "fixtures/case_names.h"
#include "gif_inspect.h"
#include "picgen/map_projection.h"
#include "tools/tool_files.h"

namespace {

using mapprojection::Pixel;

// A place and the surface the map must show there: `water` says which way the colour test has to
// come out, so a lake drawn as land fails just as land drawn as a lake does.
struct KnownPlace {
  const char* rule;
  double latitude;
  double longitude;
  bool water;
};

class KnownPlaces : public testing::TestWithParam<KnownPlace> {};

TEST_P(KnownPlaces, LieInsideTheMapOnLandOrOnTheirWater) {
  // Static, so the picture is decoded once and shared by the cases that run in the same process;
  // if reading it fails, each of those cases stops at the ASSERT below.
  static const runtime::Result<datatools::GifInspection> inspected =
      datatools::inspectGif(tooltests::builtDataDir() / "map.gif");
  ASSERT_TRUE(inspected) << inspected.error();
  const datatools::GifInspection& map = *inspected;
  ASSERT_TRUE(map.decoded);
  const Pixel pixel = mapprojection::toPixel(GetParam().latitude, GetParam().longitude);
  // Has to hold before the pixel is used to index the picture.
  ASSERT_TRUE(mapprojection::insideMap(pixel)) << pixel.x << ", " << pixel.y;
  const auto index = static_cast<std::size_t>(map.at(pixel.x, pixel.y));
  // Index 255 counts as sea or outside the land, so even a `water` case has to be an inland lake
  // with a colour of its own.
  ASSERT_NE(index, 255u) << "in the sea or outside the land at " << pixel.x << ", " << pixel.y;
  const int red = map.colourTable[3 * index], green = map.colourTable[3 * index + 1],
            blue = map.colourTable[3 * index + 2];
  // The colour table holds three bytes an entry. Water is blue that leads red by more than 32 and
  // green by more than 16: (40, 90, 120) passes, as 120 > 72 and 120 > 106, while the greyish
  // (100, 110, 120) does not, as 120 < 132.
  EXPECT_EQ(blue > red + 32 && blue > green + 16, GetParam().water) << "colour " << index;
}

INSTANTIATE_TEST_SUITE_P(Cases, KnownPlaces,
                         testing::Values(KnownPlace{"Jerusalem", 31.778, 35.235, false},
                                         KnownPlace{"Tel Aviv by the sea", 32.085, 34.782, false},
                                         KnownPlace{"Haifa on the Carmel", 32.794, 34.989, false},
                                         KnownPlace{"Metula in the far north", 33.277, 35.578, false},
                                         KnownPlace{"Eilat in the far south", 29.558, 34.952, false},
                                         KnownPlace{"Beer Sheva", 31.252, 34.791, false},
                                         KnownPlace{"Katzrin on the Golan", 32.993, 35.690, false},
                                         KnownPlace{"Tiberias on the shore", 32.795, 35.531, false},
                                         KnownPlace{"Masada by the Dead Sea", 31.316, 35.354, false},
                                         KnownPlace{"the Sea of Galilee", 32.823, 35.588, true},
                                         KnownPlace{"the Dead Sea", 31.550, 35.480, true}),
                         fixtures::ruleName<KnownPlace>);

TEST(MapProjection, NorthIsUpEastIsRightInTrueProportionsOnA4to3Screen) {
  const Pixel jerusalem = mapprojection::toPixel(31.778, 35.235);
  const Pixel telAviv = mapprojection::toPixel(32.085, 34.782);
  // Rows count downwards, so the more northern place has the smaller y.
  EXPECT_LT(telAviv.y, jerusalem.y);
  EXPECT_LT(telAviv.x, jerusalem.x);
  // The latitudes stand centred in the rectangle's height, the margins above and below equal.
  const int northRow = mapprojection::toPixel(mapprojection::kNorth - 1e-9, 35).y;
  const int southRow = mapprojection::toPixel(mapprojection::kSouth + 1e-9, 35).y;
  EXPECT_GE(northRow, mapprojection::kTop);
  EXPECT_LE(southRow, mapprojection::kBottom);
  // Rows are whole numbers, so equal margins may still differ by one.
  EXPECT_NEAR(northRow - mapprojection::kTop, mapprojection::kBottom - southRow, 1);
  // A kilometre north is as long on the screen as a kilometre east, once the screen's pixels are shown
  // 1.2 times taller than wide.
  const double middle = (mapprojection::kNorth + mapprojection::kSouth) / 2;
  const auto a = mapprojection::toPlane(middle, 35);
  const auto north = mapprojection::toPlane(middle + 0.1, 35);
  // A degree of longitude shrinks with the cosine of the latitude, so the step east is widened to
  // cover the same ground: at 31.5 degrees the cosine is about 0.853 and 0.1 becomes about 0.117.
  const auto east = mapprojection::toPlane(middle, 35 + 0.1 / std::cos(middle * std::numbers::pi / 180));
  // Plane coordinates are not rounded to pixels, which is what allows so small a tolerance.
  EXPECT_NEAR((a.y - north.y) * 1.2, east.x - a.x, 1e-9);
  EXPECT_FALSE(mapprojection::insideMap(mapprojection::toPixel(30.05, 31.23)));  // Cairo
  // Far beyond what an int can hold: such a place too must come out as a pixel off the map.
  EXPECT_FALSE(mapprojection::insideMap(mapprojection::toPixel(1e300, -1e300)));
}

// The centre leaves half a pixel of room on each side, so small rounding errors on the way to
// degrees and back cannot tip the result into a neighbouring pixel.
TEST(MapProjection, APixelsCentreProjectsBackIntoThatPixel) {
  for (const Pixel pixel : {Pixel{90, 3}, Pixel{125, 100}, Pixel{160, 196}, Pixel{143, 37}}) {
    const mapprojection::LatLon centre = mapprojection::pixelCentre(pixel);
    EXPECT_EQ(mapprojection::toPixel(centre.latitude, centre.longitude), pixel);
  }
}

}  // namespace
