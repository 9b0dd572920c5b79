#pragma once
// The screen's size, written here once for the machine, the game, the tools and the tests: the graphics
// mode's pixels and the two text grids.

namespace chidon::runtime {

inline constexpr int kScreenWidth = 320;  // graphics mode, 256 colours
inline constexpr int kScreenHeight = 200;
inline constexpr int kVideoBytes = kScreenWidth * kScreenHeight;
inline constexpr int kGraphicsTextColumns = 40;  // graphics mode: 8x8 cells
inline constexpr int kTextColumns = 80;          // colour text mode: 8x16 cells
inline constexpr int kTextRows = 25;             // both modes

}  // namespace chidon::runtime
