/*
 * Reads the screen back point by point through Screen::point, so a test can compare pixels without
 * knowing how video memory is laid out.
 */
#include "screen_fixture.h"

#include <string>

namespace chidon {

std::vector<Pixel> pixelsOf(int colour) {
  std::vector<Pixel> found;
  for (int y = 0; y < runtime::kScreenHeight; ++y) {
    for (int x = 0; x < runtime::kScreenWidth; ++x) {
      if (Screen::point(x, y) == colour) found.emplace_back(x, y);
    }
  }
  return found;
}

int countOf(int colour) {
  return static_cast<int>(pixelsOf(colour).size());
}

std::string rowPattern(int y, int width, int colour) {
  std::string row;
  for (int x = 0; x < width; ++x) row += Screen::point(x, y) == colour ? '#' : '.';
  return row;
}

}  // namespace chidon
