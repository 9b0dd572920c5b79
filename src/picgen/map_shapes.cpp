/*
 * Parses outline files line by line, each point going to the shape most recently named. Shapes
 * gather in a local map that joins the caller's only after the last line, so a failure part way
 * leaves the caller's unchanged.
 */
#include "picgen/map_shapes.h"

#include <cstdlib>
#include <sstream>

namespace chidon::picgen {

runtime::Result<void> readShapes(std::string_view text, Shapes& shapes) {
  Shapes added;
  std::vector<GeoPoint>* current = nullptr;
  std::istringstream in{std::string(text)};
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    if (line.compare(start, 6, "shape ") == 0) {
      const std::string name = line.substr(start + 6);
      // A name must be new both in this text and among the shapes already loaded, so the merge at
      // the end leaves none behind.
      if (name.empty() || added.count(name) != 0 || shapes.count(name) != 0) {
        return runtime::fail(std::to_string(number) + ": a shape needs a name of its own");
      }
      current = &added[name];
      continue;
    }
    char* end = nullptr;
    const double latitude = std::strtod(line.c_str() + start, &end);
    const bool comma = *end == ',';
    const char* rest = comma ? end + 1 : end;
    const double longitude = std::strtod(rest, &end);
    while (*end == ' ' || *end == '\t') ++end;
    // end == rest means that no number followed the comma; anything but blanks after the longitude
    // is refused too.
    if (!comma || end == rest || *end != '\0' || latitude < -90 || latitude > 90 || longitude < -180 ||
        longitude > 180) {
      return runtime::fail(std::to_string(number) + ": expected \"LATITUDE, LONGITUDE\" or \"shape NAME\"");
    }
    if (current == nullptr) {
      return runtime::fail(std::to_string(number) + ": a point before the first \"shape NAME\"");
    }
    current->push_back({latitude, longitude});
  }
  shapes.merge(added);
  return {};
}

}  // namespace chidon::picgen
