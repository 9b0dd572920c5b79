// The small picture carried in the program: 21 columns of 31 colours, drawn opaque (colour 0 included)
// in the default palette.

#include "pictures/sprite.h"

#include "runtime/screen.h"

namespace chidon {

namespace {

constexpr int kColumns = 21;
constexpr int kRows = 31;

// Column by column from the left, each column from the top row down.
// clang-format off
constexpr std::array<std::array<std::uint8_t, kRows>, kColumns> kSprite{{
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 33, 0, 0, 0, 0, 0, 0,  // column 1, rows 1 to 16
     0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // rows 17 to 31
    {0, 0, 0, 0, 0, 0, 0, 0, 33, 1, 0, 0, 0, 0, 0, 0,  // column 2, rows 1 to 16
     0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // rows 17 to 31
    {0, 0, 1, 0, 0, 0, 0, 33, 1, 1, 0, 0, 0, 0, 1, 0,  // column 3, rows 1 to 16
     0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // rows 17 to 31
    {0, 1, 1, 0, 0, 0, 0, 33, 1, 1, 0, 0, 0, 33, 1, 0,  // column 4, rows 1 to 16
     0, 0, 33, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // rows 17 to 31
    {0, 33, 1, 0, 0, 0, 33, 33, 1, 1, 0, 0, 33, 33, 1, 0,  // column 5, rows 1 to 16
     0, 33, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 112, 112},  // rows 17 to 31
    {0, 33, 1, 0, 0, 0, 33, 55, 1, 1, 1, 0, 33, 1, 1, 0,  // column 6, rows 1 to 16
     33, 33, 25, 25, 17, 0, 0, 0, 0, 0, 0, 112, 112, 112, 112},  // rows 17 to 31
    {33, 33, 33, 1, 0, 33, 33, 1, 1, 1, 1, 33, 1, 1, 1, 1,  // column 7, rows 1 to 16
     114, 15, 15, 15, 23, 17, 0, 0, 1, 1, 25, 112, 112, 112, 112},  // rows 17 to 31
    {33, 33, 33, 1, 1, 33, 1, 1, 1, 1, 1, 1, 1, 1, 1, 114,  // column 8, rows 1 to 16
     65, 25, 15, 15, 23, 25, 0, 112, 0, 0, 25, 112, 112, 112, 112},  // rows 17 to 31
    {33, 33, 33, 1, 33, 33, 33, 33, 33, 33, 33, 1, 1, 1, 1, 65,  // column 9, rows 1 to 16
     112, 25, 15, 15, 17, 25, 0, 40, 112, 112, 0, 0, 112, 112, 112},  // rows 17 to 31
    {55, 33, 33, 1, 1, 1, 33, 55, 55, 55, 55, 33, 1, 1, 1, 112,  // column 10, rows 1 to 16
     33, 114, 25, 17, 17, 0, 112, 40, 40, 40, 112, 0, 0, 112, 112},  // rows 17 to 31
    {55, 55, 1, 114, 114, 65, 55, 25, 54, 55, 55, 55, 33, 33, 1, 114,  // column 11, rows 1 to 16
     65, 65, 65, 1, 33, 15, 25, 23, 112, 112, 23, 40, 112, 0, 0},  // rows 17 to 31
    {0, 55, 1, 65, 65, 65, 55, 54, 54, 54, 55, 55, 114, 114, 112, 114,  // column 12, rows 1 to 16
     114, 65, 114, 33, 54, 0, 15, 15, 15, 23, 15, 40, 40, 112, 0},  // rows 17 to 31
    {0, 55, 114, 65, 65, 55, 54, 54, 54, 54, 54, 114, 65, 65, 114, 112,  // column 13, rows 1 to 16
     114, 114, 114, 33, 0, 54, 1, 15, 15, 0, 0, 40, 40, 40, 112},  // rows 17 to 31
    {0, 55, 54, 65, 65, 55, 54, 54, 54, 54, 54, 15, 65, 65, 65, 0,  // column 14, rows 1 to 16
     112, 112, 54, 0, 54, 1, 0, 0, 0, 0, 0, 0, 40, 40, 40},  // rows 17 to 31
    {0, 0, 55, 54, 54, 54, 55, 15, 15, 15, 15, 54, 15, 65, 65, 0,  // column 15, rows 1 to 16
     0, 17, 17, 1, 17, 0, 0, 0, 0, 0, 0, 0, 0, 112, 112},  // rows 17 to 31
    {0, 0, 0, 54, 54, 54, 55, 15, 15, 15, 15, 15, 15, 65, 65, 0,  // column 16, rows 1 to 16
     0, 0, 17, 17, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 112},  // rows 17 to 31
    {0, 0, 0, 54, 54, 54, 54, 25, 15, 15, 15, 15, 15, 65, 65, 0,  // column 17, rows 1 to 16
     0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // rows 17 to 31
    {0, 0, 0, 55, 54, 54, 54, 55, 0, 0, 0, 15, 65, 65, 114, 0,  // column 18, rows 1 to 16
     0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // rows 17 to 31
    {0, 0, 0, 0, 0, 33, 33, 55, 55, 55, 25, 17, 0, 112, 0, 0,  // column 19, rows 1 to 16
     0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // rows 17 to 31
    {0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 23, 0, 0, 0, 0,  // column 20, rows 1 to 16
     0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // rows 17 to 31
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 23, 17, 0, 0, 0,  // column 21, rows 1 to 16
     0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // rows 17 to 31
}};
// clang-format on

}  // namespace

void drawSprite(std::int16_t cornerX, std::int16_t cornerY) {
  for (int column = 1; column <= kColumns; ++column) {
    for (int row = 1; row <= kRows; ++row) {
      Screen::pset(cornerX + column, cornerY + row,
                   kSprite[static_cast<std::size_t>(column - 1)][static_cast<std::size_t>(row - 1)]);
    }
  }
}

}  // namespace chidon
