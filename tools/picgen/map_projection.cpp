#include "map_projection.h"

#include <cmath>
#include <numbers>

namespace mapprojection {

namespace {

// The screen's 320x200 pixels are shown at 4:3, so each is 1.2 times as tall as it is wide. Across, a
// degree takes the columns that would stretch the latitudes over the rectangle's whole height, which
// spans the land's longitudes over about its width; down, a degree takes 1.2 times fewer rows, so the
// land keeps its true proportions and stands centred in the rectangle's height.
constexpr double kPixelAspect = 1.2;
constexpr double kColumnsPerDegree = (kBottom - kTop + 1) / (kNorth - kSouth);
constexpr double kPixelsPerDegree = kColumnsPerDegree / kPixelAspect;  // rows per degree of latitude
constexpr double kNorthRow = kTop + ((kBottom - kTop + 1) - (kNorth - kSouth) * kPixelsPerDegree) / 2;

double longitudeScale() {
  static const double scale = kColumnsPerDegree * std::cos((kNorth + kSouth) / 2 * std::numbers::pi / 180);
  return scale;
}

constexpr double kCentreX = (kLeft + kRight + 1) / 2.0;

}  // namespace

PlanePoint toPlane(double latitude, double longitude) {
  return {kCentreX + (longitude - kCentralLongitude) * longitudeScale(),
          kNorthRow + (kNorth - latitude) * kPixelsPerDegree};
}

LatLon fromPlane(PlanePoint point) {
  return {kNorth - (point.y - kNorthRow) / kPixelsPerDegree,
          kCentralLongitude + (point.x - kCentreX) / longitudeScale()};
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
