#include "sets/map_projection.h"

#include <cmath>
#include <numbers>

namespace chidon::sets {

namespace {

// The screen's 320x200 pixels are shown at 4:3, so each is 1.2 times as tall as it is wide. Across, the
// land's longitudes span the rectangle's width less the margins; a degree of latitude is as long on the
// ground as a degree of longitude divided by the cosine of the middle latitude, and takes 1.2 times fewer
// rows than it would take columns, so the land keeps its true proportions. It stands centred both ways.
constexpr double kPixelAspect = 1.2;
constexpr double kColumnsPerLongitude =
    (kMapRight - kMapLeft + 1 - 2 * kMapSideMargin) / (kLandEast - kLandWest);
constexpr double kCentralLongitude = (kLandWest + kLandEast) / 2;
constexpr double kCentreX = (kMapLeft + kMapRight + 1) / 2.0;

double rowsPerDegree() {
  static const double rows =
      kColumnsPerLongitude / std::cos((kLandNorth + kLandSouth) / 2 * std::numbers::pi / 180) / kPixelAspect;
  return rows;
}

double northRow() {
  static const double row =
      kMapTop + ((kMapBottom - kMapTop + 1) - (kLandNorth - kLandSouth) * rowsPerDegree()) / 2;
  return row;
}

}  // namespace

PlanePoint toPlane(double latitude, double longitude) {
  return {kCentreX + (longitude - kCentralLongitude) * kColumnsPerLongitude,
          northRow() + (kLandNorth - latitude) * rowsPerDegree()};
}

LatLon fromPlane(PlanePoint point) {
  return {kLandNorth - (point.y - northRow()) / rowsPerDegree(),
          kCentralLongitude + (point.x - kCentreX) / kColumnsPerLongitude};
}

MapPixel toPixel(double latitude, double longitude) {
  const PlanePoint point = toPlane(latitude, longitude);
  // Far-off places stay far off without overflowing an int.
  const auto clamped = [](double v) {
    return static_cast<int>(std::floor(std::isfinite(v) ? std::fmax(-1e6, std::fmin(1e6, v)) : -1e6));
  };
  return {clamped(point.x), clamped(point.y)};
}

LatLon pixelCentre(MapPixel pixel) {
  return fromPlane({pixel.x + 0.5, pixel.y + 0.5});
}

bool insideMap(MapPixel pixel) {
  return pixel.x >= kMapLeft && pixel.x <= kMapRight && pixel.y >= kMapTop && pixel.y <= kMapBottom;
}

}  // namespace chidon::sets
