#pragma once
// What the map picture's colour indices stand for: data/pictures/map.recipe paints with them by name
// ($sea, $land-first, $land-last), and chidon-data check reads the ground under each map question's
// marker off them.

namespace chidon::picgen {

// The open sea, which is also the ground of the map screen round the picture.
inline constexpr int kSea = 255;
// The land of the quiz, shaded from north to south. Every other colour that is not water is a
// neighbouring land, a border or the frame.
inline constexpr int kLandFirst = 64;
inline constexpr int kLandLast = 127;

}  // namespace chidon::picgen
