// The projection that draws the map and places its questions: known places fall inside the map
// rectangle, on their land, sea, lake or neighbouring land, where they lie relative to each other.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "chidon-data/gif_inspect.h"
#include "fixtures/tool_files.h"
#include "picgen/map_colours.h"
#include "sets/map_projection.h"

namespace chidon {

namespace {

using sets::MapPixel;

// What the map shows under a place.
enum class Ground { Land, Water, Sea, NeighbouringLand };

struct KnownPlace {
  const char* rule;
  double latitude;
  double longitude;
  Ground ground;
};

TEST(KnownPlaces, LieInsideTheMapOnTheirGround) {
  const KnownPlace cases[] = {
      {"Jerusalem", 31.778, 35.235, Ground::Land},
      {"Tel Aviv by the sea", 32.085, 34.782, Ground::Land},
      {"Haifa on the Carmel", 32.794, 34.989, Ground::Land},
      {"Kiryat Shmona in the far north", 33.207, 35.570, Ground::Land},
      {"Eilat in the far south", 29.558, 34.952, Ground::Land},
      {"Beer Sheva", 31.252, 34.791, Ground::Land},
      {"Katzrin on the Golan", 32.993, 35.690, Ground::Land},
      {"Tiberias on the shore", 32.795, 35.531, Ground::Land},
      {"Masada by the Dead Sea", 31.316, 35.354, Ground::Land},
      {"the Sea of Galilee", 32.823, 35.588, Ground::Water},
      {"the Dead Sea", 31.550, 35.480, Ground::Water},
      {"the Mediterranean off Tel Aviv", 32.100, 34.400, Ground::Sea},
      {"the Gulf of Eilat off Arabia", 29.200, 34.830, Ground::Sea},
      {"Sinai west of the border", 30.500, 34.350, Ground::NeighbouringLand},
      {"Jordan east of the Dead Sea", 31.500, 35.750, Ground::NeighbouringLand},
      {"Lebanon north of the border", 33.500, 35.550, Ground::NeighbouringLand},
      {"Arabia east of the gulf", 29.100, 35.300, Ground::NeighbouringLand},
  };
  const runtime::Result<data::GifInspection> inspected =
      data::inspectGif(fixtures::builtDataDir() / "map.gif");
  ASSERT_TRUE(inspected) << inspected.error();
  const data::GifInspection& map = *inspected;
  ASSERT_TRUE(map.decoded);
  for (const KnownPlace& c : cases) {
    const MapPixel pixel = sets::toPixel(c.latitude, c.longitude);
    ASSERT_TRUE(sets::insideMap(pixel)) << c.rule << ": " << pixel.x << ", " << pixel.y;
    const int index = map.at(pixel.x, pixel.y);
    const auto i = static_cast<std::size_t>(index);
    const int red = map.colourTable[3 * i], green = map.colourTable[3 * i + 1],
              blue = map.colourTable[3 * i + 2];
    const bool blueish = blue > red + 32 && blue > green + 16;
    const bool land = index >= picgen::kLandFirst && index <= picgen::kLandLast;
    const bool sea = index == picgen::kSea;
    switch (c.ground) {
      case Ground::Land:
        EXPECT_TRUE(land) << c.rule << ": colour " << index;
        break;
      case Ground::Water:  // a lake or a river: blue, but not the open sea
        EXPECT_TRUE(blueish && !sea) << c.rule << ": colour " << index;
        break;
      case Ground::Sea:
        EXPECT_TRUE(sea) << c.rule << ": colour " << index;
        break;
      case Ground::NeighbouringLand:
        EXPECT_FALSE(land || sea || blueish) << c.rule << ": colour " << index;
        break;
    }
  }
}

TEST(MapProjection, NorthIsUpEastIsRightInTrueProportionsOnA4to3Screen) {
  const MapPixel jerusalem = sets::toPixel(31.778, 35.235);
  const MapPixel telAviv = sets::toPixel(32.085, 34.782);
  EXPECT_LT(telAviv.y, jerusalem.y);
  EXPECT_LT(telAviv.x, jerusalem.x);
  // The latitudes stand centred in the rectangle's height, the margins above and below equal.
  const int northRow = sets::toPixel(sets::kLandNorth - 1e-9, 35).y;
  const int southRow = sets::toPixel(sets::kLandSouth + 1e-9, 35).y;
  EXPECT_GE(northRow, sets::kMapTop);
  EXPECT_LE(southRow, sets::kMapBottom);
  EXPECT_NEAR(northRow - sets::kMapTop, sets::kMapBottom - southRow, 1);
  // A kilometre north is as long on the screen as a kilometre east, once the screen's pixels are shown
  // 1.2 times taller than wide.
  const double middle = (sets::kLandNorth + sets::kLandSouth) / 2;
  const auto a = sets::toPlane(middle, 35);
  const auto north = sets::toPlane(middle + 0.1, 35);
  const auto east = sets::toPlane(middle, 35 + 0.1 / std::cos(middle * std::numbers::pi / 180));
  EXPECT_NEAR((a.y - north.y) * 1.2, east.x - a.x, 1e-9);
  EXPECT_FALSE(sets::insideMap(sets::toPixel(30.05, 31.23)));  // Cairo
  EXPECT_FALSE(sets::insideMap(sets::toPixel(1e300, -1e300)));
}

TEST(MapProjection, TheLandsWidthFillsTheRectangleButForItsMargins) {
  // West to east the land spans the rectangle less the frame and a clear pixel at each side.
  const double middle = (sets::kLandNorth + sets::kLandSouth) / 2;
  EXPECT_NEAR(sets::toPlane(middle, sets::kLandWest).x, sets::kMapLeft + sets::kMapSideMargin, 1e-9);
  EXPECT_NEAR(sets::toPlane(middle, sets::kLandEast).x, sets::kMapRight + 1 - sets::kMapSideMargin, 1e-9);
}

TEST(MapProjection, APixelsCentreProjectsBackIntoThatPixel) {
  for (const MapPixel pixel : {MapPixel{90, 3}, MapPixel{125, 100}, MapPixel{160, 196}, MapPixel{143, 37}}) {
    const sets::LatLon centre = sets::pixelCentre(pixel);
    EXPECT_EQ(sets::toPixel(centre.latitude, centre.longitude), pixel);
  }
}

}  // namespace

}  // namespace chidon
