#include "map_projection.h"

#include <cmath>
#include <numbers>

namespace mapprojection {

namespace {

// The screen's 320x200 pixels are shown at 4:3, so each is 1.2 times as tall as it is wide. Across, the
// land's longitudes span the rectangle's width less the margins; a degree of latitude is as long on the
// ground as a degree of longitude divided by the cosine of the middle latitude, and takes 1.2 times fewer
// rows than it would take columns, so the land keeps its true proportions. It stands centred both ways.
constexpr double kPixelAspect = 1.2;
constexpr double kColumnsPerLongitude = (kRight - kLeft + 1 - 2 * kSideMargin) / (kEast - kWest);
constexpr double kCentralLongitude = (kWest + kEast) / 2;
constexpr double kCentreX = (kLeft + kRight + 1) / 2.0;

double rowsPerDegree() {
  static const double rows =
      kColumnsPerLongitude / std::cos((kNorth + kSouth) / 2 * std::numbers::pi / 180) / kPixelAspect;
  return rows;
}

double northRow() {
  static const double row = kTop + ((kBottom - kTop + 1) - (kNorth - kSouth) * rowsPerDegree()) / 2;
  return row;
}

}  // namespace

PlanePoint toPlane(double latitude, double longitude) {
  return {kCentreX + (longitude - kCentralLongitude) * kColumnsPerLongitude,
          northRow() + (kNorth - latitude) * rowsPerDegree()};
}

LatLon fromPlane(PlanePoint point) {
  return {kNorth - (point.y - northRow()) / rowsPerDegree(),
          kCentralLongitude + (point.x - kCentreX) / kColumnsPerLongitude};
}

Pixel toPixel(double latitude, double longitude) {
  const PlanePoint point = toPlane(latitude, longitude);
  // Far-off places stay far off without overflowing an int.
  const auto clamped = [](double v) {
    return static_cast<int>(std::floor(std::isfinite(v) ? std::fmax(-1e6, std::fmin(1e6, v)) : -1e6));
  };
  return {clamped(point.x), clamped(point.y)};
}

LatLon pixelCentre(Pixel pixel) {
  return fromPlane({pixel.x + 0.5, pixel.y + 0.5});
}

bool insideMap(Pixel pixel) {
  return pixel.x >= kLeft && pixel.x <= kRight && pixel.y >= kTop && pixel.y <= kBottom;
}

}  // namespace mapprojection
