#pragma once
// Picture recipes: a small line-based language, one drawing command a line, "#" at the start of a
// line for a comment. Coordinates are pixels (decimals allowed where a shape is round); a colour is
// a palette index, or A..B for a vertical run of indices over the height of the shape.
//
//   size W H                         canvas size (the screen's unless given)
//   colour N #rrggbb                 one palette entry
//   ramp N M #rrggbb #rrggbb         entries N..M blended from the first colour to the second
//   fill C                           the whole canvas (inside the clip)
//   clip X1 Y1 X2 Y2 / unclip        drawing is cut to the rectangle
//   rect X1 Y1 X2 Y2 C               filled box, corners included
//   frame X1 Y1 X2 Y2 C              box outline
//   line X1 Y1 X2 Y2 C [WIDTH]
//   polygon C X1 Y1 X2 Y2 X3 Y3 ...
//   ellipse CX CY RX RY C            filled
//   ring CX CY RX RY WIDTH C         a band inside the ellipse's edge
//   wheel CX CY RX RY SEGMENTS START C1 C2 ...   segments (START in degrees, clockwise from the right)
//   spokes CX CY RX RY COUNT START C [WIDTH]     lines from the centre to the edge
//   pegs CX CY RX RY COUNT START R C             small discs round the ellipse
//   stars SEED COUNT X1 Y1 X2 Y2 C1..C2          scattered dots
//   edge FROM NEAR TO                pixels of colour FROM next to colour(s) NEAR become TO
//   text CX Y SCALE FILL OUTLINE SHADOW "text"   8x16 font; SCALE is S or SXxSY; OUTLINE and
//   small CX Y SCALE FILL OUTLINE SHADOW "text"  SHADOW (drawn 2 pixels down right) may be "-";
//                                    in a text, \" is a double quote
//   ringtext CX CY RX RY COUNT START C SHADOW "text"   small text round an ellipse, shadow 1 pixel off
//   shapes FILE                      loads places' outlines (latitude, longitude) for the map
//   area C NAME...                   the outlines joined into one polygon (~NAME: reversed), on the map
//   path C NAME [ON OFF]             an outline as a line on the map, dashed when ON OFF are given
//
// A value the game or chidon-data holds is named rather than written again, where a number may stand:
//   $map                             the map rectangle's corners, X1 Y1 X2 Y2 (files/data_files.h)
//   $sea $land-first $land-last      the map's colours of the open sea and of the land of the quiz's
//                                    first and last shade (map_colours.h); either end of a range too

#include <filesystem>
#include <string>
#include <string_view>

#include "picgen/canvas.h"
#include "runtime/result.h"

namespace chidon::picgen {

// The drawn picture, or the recipe's first problem: "FILE:LINE: what is wrong".
runtime::Result<Canvas> drawRecipe(std::string_view text, const std::filesystem::path& recipePath);
runtime::Result<Canvas> drawRecipeFile(const std::filesystem::path& recipePath);

}  // namespace chidon::picgen
