#pragma once
// The map's projection: latitude and longitude to the game's screen pixels. The map picture is drawn
// through it and the map questions' x and y are computed with it, so a place always lands where the
// map shows it. Equirectangular, the longitude scaled by the cosine of the land's middle latitude, in true
// proportions on a 4:3 screen (whose pixels are 1.2 times taller than wide), centred in the map
// rectangle with the land's width filling it but for a margin at each side.

#include "files/data_files.h"

namespace chidon::sets {

// The map rectangle of the screen, both corners included: the part of the screen the game keeps of the
// map picture.
inline constexpr int kMapLeft = kMapRectangle.left;
inline constexpr int kMapTop = kMapRectangle.top;
inline constexpr int kMapRight = kMapRectangle.right;
inline constexpr int kMapBottom = kMapRectangle.bottom;

// The land of the quiz from its far ends: the Hermon, Eilat, the coast at Rafah, the Golan's east side.
inline constexpr double kLandNorth = 33.35;
inline constexpr double kLandSouth = 29.45;
inline constexpr double kLandWest = 34.22;
inline constexpr double kLandEast = 35.90;
// Pixels between the land's west and east ends and the rectangle's edges: the frame drawn on the edge
// and one pixel clear of it.
inline constexpr int kMapSideMargin = 2;

struct PlanePoint {
  double x = 0;  // screen pixels, continuous: pixel (i, j) covers [i, i+1) x [j, j+1)
  double y = 0;
};
struct MapPixel {
  int x = 0;
  int y = 0;
  bool operator==(const MapPixel&) const = default;
};
struct LatLon {
  double latitude = 0;
  double longitude = 0;
};

// A place on the screen's continuous plane, and back.
PlanePoint toPlane(double latitude, double longitude);
LatLon fromPlane(PlanePoint point);
// The pixel that holds the place.
MapPixel toPixel(double latitude, double longitude);
// The place at the centre of a pixel.
LatLon pixelCentre(MapPixel pixel);
bool insideMap(MapPixel pixel);

}  // namespace chidon::sets
