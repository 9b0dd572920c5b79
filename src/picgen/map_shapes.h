#pragma once
// Outlines of the land, its shores, lakes and borders as latitude and longitude (WGS84, decimal
// degrees), in files of this form:
//     shape NAME
//     33.093, 35.105
//     ...
// Blank lines and lines starting with "#" are ignored.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/result.h"

namespace chidon::picgen {

struct GeoPoint {
  double latitude = 0;
  double longitude = 0;
};

using Shapes = std::map<std::string, std::vector<GeoPoint>, std::less<>>;

// Adds the file's shapes to shapes; on a malformed line, nothing is added and the failure is
// "LINE: what".
runtime::Result<void> readShapes(std::string_view text, Shapes& shapes);

}  // namespace chidon::picgen
